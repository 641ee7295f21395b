// A card as today's cameras and phones fill it, its pictures made by
// ImageMagick and netpbm, scanned into a classic catalogue: no field holds a
// figure cut into a wrong one, and a picture whose directory DIR cannot hold
// is named and left out.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "dos/paths.h"
#include "intake/intake_fixture.h"

using namespace clitest;
using intake_test::LiveRecordsByDbfread;

namespace fs = std::filesystem;

namespace {

// Runs a tool with its arguments (no shell), its standard output into
// outFile when one is given and its chatter on standard error dropped;
// whether it exited with 0.
bool RunTool(const std::vector<std::string>& argv, const std::string& outFile = {}) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet < 0 || dup2(quiet, 2) < 0) _exit(127);
    close(quiet);
    if (!outFile.empty()) {
      const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
      close(fd);
    }
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TPictureTypes AllTypes() {
  TPictureTypes types;
  std::string unknown;
  EXPECT_TRUE(ParsePictureTypes(kPictureTypeWords, types, unknown));
  return types;
}

class TrueValuesTest : public CliTest {
 protected:
  void SetUp() override {
    disk = AddDrive('A');
    if (!RunTool({"convert", "-version"}, "/dev/null") || !RunTool({"pnmtopng", "-version"}, "/dev/null"))
      GTEST_SKIP() << "ImageMagick or netpbm is not installed";
  }

  // The host file at relative (directories made), made by convert from a
  // canvas of the given size.
  void Convert(const std::string& relative, const std::string& size) {
    const std::string host = disk + "/" + relative;
    fs::create_directories(fs::path(host).parent_path());
    ASSERT_TRUE(RunTool({"convert", "-size", size, "xc:gray", host})) << relative;
  }

  // The DOS path of a host file on A:.
  std::string DosPathOf(const std::string& relative) {
    std::string path;
    EXPECT_EQ(dos::DosPathOfHost(disk + "/" + relative, path), 0) << relative;
    return path;
  }

  std::string disk;
};

TEST_F(TrueValuesTest, FiguresTooLongForTheirFieldsStayEmptyAndADeepFileIsLeftOut) {
  // ImageMagick's resource policy stops at 16K pixels: the PNG of 70000
  // pixels' width comes from netpbm.
  fs::create_directories(disk + "/DCIM");
  const std::string ppm = disk + "/streifen.ppm";
  std::ofstream(ppm, std::ios::binary) << "P6 70000 1 255\n" << std::string(3 * 70000, '\x40');
  ASSERT_TRUE(RunTool({"pnmtopng", ppm}, disk + "/DCIM/Streifen.png"));
  fs::remove(ppm);
  Convert("DCIM/Panorama.jpg", "16000x2000");
  Convert("DCIM/Klein.png", "640x480");
  // Sparse files behind a valid header: lengths of 8 and of 9 digits.
  Convert("DCIM/ACHT.GIF", "10x10");
  fs::resize_file(disk + "/DCIM/ACHT.GIF", 99'999'999);
  Convert("DCIM/NEUN.GIF", "10x10");
  fs::resize_file(disk + "/DCIM/NEUN.GIF", 120'000'000);
  const std::string deep =
      "Backup Handy 2026/Interner Speicher/Android/media/com.whatsapp/WhatsApp/Media/"
      "WhatsApp Images/Sent/IMG-20260612-WA0001.jpg";
  Convert(deep, "20x10");
  const std::string deepPath = DosPathOf(deep);
  ASSERT_GT(deepPath.rfind('\\') + 1, 65u) << deepPath;

  const TCliRun run = Cli({"scan", "A:", "K.DBF"}, false, AllTypes());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "grafidex scan: left out " + deepPath +
                         ": its directory is longer than the 65 characters of DIR\n");
  EXPECT_EQ(run.out, "5 pictures added, 1 skipped\n");

  struct TCase {
    const char* file;
    const char* size;  // the file's length; empty: as ImageMagick made it
    const char* res;
    const char* type;
  };
  const TCase cases[] = {
      {"DCIM/Streifen.png", "", "70000x1", "PNG"},
      {"DCIM/Panorama.jpg", "", "", "JPEG"},
      {"DCIM/Klein.png", "", "640x480", "PNG"},
      {"DCIM/ACHT.GIF", "99999999", "10x10", "GIF89a"},
      {"DCIM/NEUN.GIF", "", "10x10", "GIF89a"},
  };
  std::map<std::string, std::vector<std::string>> rows;  // by NAME
  for (const auto& row : LiveRecordsByDbfread(HostPath("K.DBF"))) rows[row[0]] = row;
  ASSERT_EQ(rows.size(), std::size(cases));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = DosPathOf(c.file);
    const auto found = rows.find(path.substr(path.rfind('\\') + 1));
    ASSERT_NE(found, rows.end());
    const std::vector<std::string>& row = found->second;
    const std::string size =
        *c.size ? c.size : std::to_string(fs::file_size(disk + "/" + c.file));
    EXPECT_EQ(row[4], size.size() > 8 ? "" : size);
    EXPECT_EQ(row[5], c.res);
    EXPECT_EQ(row[7], c.type);
  }
}

}  // namespace

namespace {

// An extended catalogue leaves the deep file out too: its DIR would name a
// directory that does not exist.
TEST_F(TrueValuesTest, AnExtendedCatalogueLeavesADeepFileOutToo) {
  const std::string deep =
      "Backup Handy 2026/Interner Speicher/Android/media/com.whatsapp/WhatsApp/Media/"
      "WhatsApp Images/Sent/IMG-20260612-WA0001.jpg";
  Convert(deep, "20x10");
  Convert("DCIM/Klein.png", "640x480");
  const TCliRun run = Cli({"scan", "A:", "K.DBF"}, false, AllTypes(), TCatalogKind::Extended);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "grafidex scan: left out " + DosPathOf(deep) +
                         ": its directory is longer than the 65 characters of DIR\n");
  EXPECT_EQ(run.out, "1 picture added, 1 skipped\n");
}

}  // namespace
