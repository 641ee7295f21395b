// A card as today's cameras and phones fill it, its pictures made by
// ImageMagick and netpbm, scanned into a classic catalogue (no field holds a
// figure cut into a wrong one, and a picture whose directory DIR cannot hold
// is named and left out) and into an extended one (every fact of the file
// stored, the deep picture held by its host path).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "dos/cp437.h"
#include "dos/hostpathtext.h"
#include "dos/paths.h"
#include "intake/intake_fixture.h"
#include "support/referenceprint.h"

using namespace clitest;
using intake_test::LiveRecordsByDbfread;
using intake_test::LocalModified;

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

// HOSTPATH as dbfread gives it (UTF-8 of its CP437 text), decoded.
std::string DecodedHostPath(const std::string& value) {
  std::string cp437;
  EXPECT_TRUE(dos::TryCp437FromUtf8(value, cp437)) << value;
  return dos::DecodeHostPathText(cp437);
}

// An extended catalogue holds every fact the file gives, the deep file with
// DIR a whole-directory prefix and HOSTPATH the whole path; a file whose
// host path HOSTPATH cannot hold is named and left out.
TEST_F(TrueValuesTest, AnExtendedCatalogueHoldsTheFileFactsAndTheDeepFileByItsHostPath) {
  const std::string deep =
      "Backup Handy 2026/Interner Speicher/Android/media/com.whatsapp/WhatsApp/Media/"
      "WhatsApp Images/Sent/IMG-20260612-WA0001.jpg";
  struct TCase {
    std::string file;
    const char* size;
    const char* format;  // ImageMagick's output format, which fixes the bits;
                         // null: made by netpbm below
    const char* bits;
  };
  // 254 bytes of host path fit; 255 do not.
  const std::string fits = std::string(120, 'f') + "/" + std::string(120, 'g') + "/" +
                           std::string(8, 'h') + ".png";
  const std::string tooLong = std::string(120, 'l') + "/" + std::string(120, 'm') + "/" +
                              std::string(9, 'n') + ".png";
  ASSERT_EQ(fits.size(), 254u);
  ASSERT_EQ(tooLong.size(), 255u);
  const TCase cases[] = {
      {"DCIM/Klein.png", "640x480", "PNG24:", "24"},
      {"DCIM/Streifen.png", "70000x1", nullptr, "24"},
      {"Straße/Bär 100%.gif", "20x10", nullptr, "8"},
      {deep, "20x10", "", "24"},
      {fits, "7x5", "PNG24:", "24"},
  };
  for (const TCase& c : cases) {
    const std::string host = disk + "/" + c.file;
    fs::create_directories(fs::path(host).parent_path());
    if (c.format == nullptr) continue;
    ASSERT_TRUE(RunTool({"convert", "-size", c.size, "xc:red", "-type", "TrueColor",
                         std::string(c.format) + host}))
        << c.file;
  }
  // From netpbm: a PNG wider than ImageMagick's resource policy allows, and
  // a GIF of 200 colours (ImageMagick would shrink the palette).
  const std::string ppm = disk + "/bild.ppm";
  std::ofstream(ppm, std::ios::binary) << "P6 70000 1 255\n" << std::string(3 * 70000, '\x40');
  // -force: RGB as given, not the palette of one colour.
  ASSERT_TRUE(RunTool({"pnmtopng", "-force", ppm}, disk + "/" + cases[1].file));
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6 20 10 255\n";
    for (int i = 0; i < 200; ++i) out << static_cast<char>(i) << static_cast<char>(i) << '\0';
  }
  ASSERT_TRUE(RunTool({"ppmtogif", ppm}, disk + "/" + cases[2].file));
  fs::remove(ppm);
  fs::create_directories(fs::path(disk + "/" + tooLong).parent_path());
  fs::copy_file(disk + "/" + fits, disk + "/" + tooLong);
  const std::string deepPath = DosPathOf(deep);
  ASSERT_GT(deepPath.rfind('\\') + 1, 65u) << deepPath;

  const TCliRun run = Cli({"scan", "A:", "K.DBF"}, false, AllTypes(), TCatalogKind::Extended);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "grafidex scan: left out " + DosPathOf(tooLong) +
                         ": its host path is longer than the 254 bytes of HOSTPATH\n");
  EXPECT_EQ(run.out, "5 pictures added (0 already catalogued elsewhere), 1 skipped\n");

  std::map<std::string, std::vector<std::string>> rows;  // by HOSTPATH decoded
  for (const auto& row : LiveRecordsByDbfread(HostPath("K.DBF"))) {
    ASSERT_EQ(row.size(), 19u);
    rows[DecodedHostPath(row[9])] = row;
  }
  ASSERT_EQ(rows.size(), std::size(cases));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    const auto found = rows.find(c.file);
    ASSERT_NE(found, rows.end());
    const std::vector<std::string>& row = found->second;
    const std::string host = disk + "/" + c.file;
    const std::string size = c.size;
    const std::string dosPath = dos::Utf8FromCp437(DosPathOf(c.file));
    const std::string dir = dosPath.substr(0, dosPath.rfind('\\') + 1);
    EXPECT_EQ(row[0], dosPath.substr(dir.size()));
    if (dir.size() <= 65) {
      EXPECT_EQ(row[1], dir);
    } else {
      EXPECT_EQ(row[1], dir.substr(0, dir.rfind('\\', 64) + 1));
    }
    EXPECT_EQ(row[10], std::to_string(fs::file_size(host)));
    EXPECT_EQ(row[11], size.substr(0, size.find('x')));
    EXPECT_EQ(row[12], size.substr(size.find('x') + 1));
    EXPECT_EQ(row[13], c.bits);
    EXPECT_EQ(row[14], LocalModified(host));
    // These fixtures carry no EXIF; every file has its fingerprint.
    EXPECT_EQ(row[15], "");
    EXPECT_EQ(row[16], "");
    EXPECT_EQ(row[17], "0");
    EXPECT_EQ(row[18], ReferencePrint(host));
  }
  const std::string deepDir = rows[deep][1];
  EXPECT_EQ(deepDir.back(), '\\');
  EXPECT_TRUE(dos::Utf8FromCp437(deepPath).starts_with(deepDir));
  EXPECT_GT(deepDir.size(), 40u);
}

}  // namespace

namespace {

// Two deep pictures of one name whose DIR is the same whole-directory
// prefix are two files to --new-only: an extended catalogue knows them by
// their host paths.
TEST_F(TrueValuesTest, NewOnlyKnowsDeepFilesOfAnExtendedCatalogueByTheirHostPaths) {
  const std::string base =
      "Backup Handy 2026/Interner Speicher/Android/media/com.whatsapp/WhatsApp/Media/WhatsApp Images/";
  Convert(base + "Sent/IMG-20260612-WA0001.jpg", "20x10");
  const TCliRun first = Cli({"scan", "--new-only", "A:", "K.DBF"}, false, AllTypes(), TCatalogKind::Extended);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "1 picture added (0 already catalogued elsewhere), 0 skipped\n");
  Convert(base + "Private/IMG-20260612-WA0001.jpg", "30x10");
  const TCliRun again = Cli({"scan", "--new-only", "A:", "K.DBF"}, false, AllTypes(), TCatalogKind::Extended);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "1 picture added (0 already catalogued elsewhere), 1 skipped\n");
}

// The photo facts of the six modern types reach an extended catalogue: the
// tags exiftool wrote, none where it wrote none, and every file's print.
TEST_F(TrueValuesTest, AnExtendedCatalogueHoldsThePhotoFactsOfEveryType) {
  ASSERT_TRUE(RunTool({"exiftool", "-ver"}, "/dev/null"));
  const char* const extensions[] = {"jpg", "png", "tif", "webp", "heic", "avif"};
  for (const char* ext : extensions) {
    for (const char* name : {"mit", "ohne"}) {
      const std::string host = disk + "/FOTOS/" + name + "." + ext;
      fs::create_directories(fs::path(host).parent_path());
      ASSERT_TRUE(RunTool({"convert", "-size", "40x30", "gradient:red-blue", "-strip", host})) << host;
      if (std::string(name) == "mit") {
        ASSERT_TRUE(RunTool({"exiftool", "-q", "-q", "-overwrite_original",
                             "-DateTimeOriginal=2021:07:14 09:08:07", "-Make=Kodak",
                             "-Model=Kodak Z1", "-Orientation#=6", host}))
            << host;
      }
    }
  }
  const TCliRun run = Cli({"scan", "A:", "K.DBF"}, false, AllTypes(), TCatalogKind::Extended);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "12 pictures added (0 already catalogued elsewhere), 0 skipped\n");
  std::map<std::string, std::vector<std::string>> rows;  // by HOSTPATH decoded
  for (const auto& row : LiveRecordsByDbfread(HostPath("K.DBF"))) {
    ASSERT_EQ(row.size(), 19u);
    rows[DecodedHostPath(row[9])] = row;
  }
  ASSERT_EQ(rows.size(), 12u);
  for (const char* ext : extensions) {
    for (const bool tagged : {true, false}) {
      const std::string file = std::string("FOTOS/") + (tagged ? "mit." : "ohne.") + ext;
      SCOPED_TRACE(file);
      const std::vector<std::string>& row = rows[file];
      ASSERT_EQ(row.size(), 19u);
      EXPECT_EQ(row[15], tagged ? "2021-07-14 09:08:07" : "");
      EXPECT_EQ(row[16], tagged ? "Kodak Z1" : "");
      // libtiff writes an orientation of its own.
      EXPECT_EQ(row[17], tagged ? "6" : std::string(ext) == "tif" ? "1" : "0");
      EXPECT_EQ(row[18], ReferencePrint(disk + "/" + file));
    }
  }
}

}  // namespace

namespace {

// --refresh fills the facts of every entry of the medium from its file
// (both entries of a file scanned twice, and one typed before the catalogue
// was extended, known by DIR and NAME), keeps the entries' own values, adds
// nothing, and counts the entry whose file is gone.
TEST_F(TrueValuesTest, RefreshFillsTheFactsOfEveryEntryOfTheMediumFromItsFile) {
  intake_test::WriteHostFile(disk + "/.volume-label", "KARTE1\n");
  Convert("DCIM/Klein.png", "20x10");
  Convert("DCIM/Weg.png", "8x8");
  // GIFs are padded: the scan takes no picture of under 128 bytes.
  Convert("ALT.GIF", "5x5");
  fs::resize_file(disk + "/ALT.GIF", 1000);
  ASSERT_EQ(Cli({"scan", "--box", "7", "--remark", "Urlaub", "A:\\DCIM", "K.DBF"}, false, AllTypes(),
                TCatalogKind::Extended).status, 0);
  ASSERT_EQ(Cli({"scan", "A:\\DCIM", "K.DBF"}, false, AllTypes()).status, 0);
  // ALT.GIF as a classic catalogue held it: an entry without host path.
  ASSERT_EQ(Cli({"scan", "--no-subdirs", "A:", "C.DBF"}).status, 0);
  ASSERT_EQ(Cli({"extend", "C.DBF"}).status, 0);

  Convert("DCIM/Klein.png", "64x48");
  Convert("ALT.GIF", "30x20");
  fs::resize_file(disk + "/ALT.GIF", 2000);
  fs::remove(disk + "/DCIM/Weg.png");
  const TFileState before = StateOf("C.DBF");
  const TCliRun run = Cli({"scan", "--refresh", "A:", "K.DBF"}, false, AllTypes());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2 entries refreshed, 2 not found\n");
  const TCliRun old = Cli({"scan", "--refresh", "A:", "C.DBF"}, false, AllTypes());
  EXPECT_EQ(old.status, 0) << old.err;
  EXPECT_EQ(old.out, "1 entry refreshed, 0 not found\n");
  EXPECT_FALSE(StateOf("C.DBF") == before);

  const std::string klein = disk + "/DCIM/Klein.png";
  const std::string alt = disk + "/ALT.GIF";
  struct TExpected {
    const char* name;
    std::string hostPath, bytes, width, height, modified;
  };
  const TExpected klein64{"KLEIN.PNG", "DCIM/Klein.png", std::to_string(fs::file_size(klein)), "64", "48",
                          LocalModified(klein)};
  const auto rows = LiveRecordsByDbfread(HostPath("K.DBF"));
  ASSERT_EQ(rows.size(), 4u);  // nothing added
  int kleins = 0;
  for (const auto& row : rows) {
    if (row[0] != "KLEIN.PNG") {
      EXPECT_EQ(row[11], "8") << "the entry of the file gone keeps its facts";
      continue;
    }
    ++kleins;
    EXPECT_EQ(DecodedHostPath(row[9]), klein64.hostPath);
    EXPECT_EQ(row[10], klein64.bytes);
    EXPECT_EQ(row[11], klein64.width);
    EXPECT_EQ(row[12], klein64.height);
    EXPECT_EQ(row[14], klein64.modified);
    EXPECT_EQ(row[5], "20x10") << "RES is the entry's own";
  }
  EXPECT_EQ(kleins, 2);
  EXPECT_EQ(rows[0][3], "7");
  EXPECT_EQ(rows[0][8], "Urlaub");

  const auto oldRows = LiveRecordsByDbfread(HostPath("C.DBF"));
  ASSERT_EQ(oldRows.size(), 1u);
  EXPECT_EQ(DecodedHostPath(oldRows[0][9]), "ALT.GIF");
  EXPECT_EQ(oldRows[0][10], std::to_string(fs::file_size(alt)));
  EXPECT_EQ(oldRows[0][11], "30");
  EXPECT_EQ(oldRows[0][12], "20");
  EXPECT_EQ(oldRows[0][14], LocalModified(alt));
  EXPECT_EQ(oldRows[0][5], "5x5");
}

TEST_F(TrueValuesTest, RefreshRefusesAClassicCatalogueAndLeavesItAlone) {
  Convert("ALT.GIF", "5x5");
  ASSERT_EQ(Cli({"scan", "A:", "C.DBF"}).status, 0);
  const TFileState before = StateOf("C.DBF");
  const TCliRun run = Cli({"scan", "--refresh", "A:", "C.DBF"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "grafidex scan: cannot refresh C.DBF: not an extended catalogue (grafidex extend makes one)\n");
  EXPECT_TRUE(StateOf("C.DBF") == before);
  const TCliRun missing = Cli({"scan", "--refresh", "A:", "NEU.DBF"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_FALSE(fs::exists(HostPath("NEU.DBF")));
}

// Two unlabelled cards, each with an IMG_0001.JPG of its own: a file of
// the same name and place but another length is another picture to
// --new-only, in both kinds of catalogue.
TEST_F(TrueValuesTest, NewOnlyTakesAFileOfTheSameNameButAnotherLengthAsAnotherPicture) {
  for (const TCatalogKind kind : {TCatalogKind::Classic, TCatalogKind::Extended}) {
    SCOPED_TRACE(kind == TCatalogKind::Classic ? "classic" : "extended");
    fs::remove(HostPath("K.DBF"));
    Convert("DCIM/IMG_0001.JPG", "20x10");
    // An extended catalogue also tells the pictures it held elsewhere.
    const std::string elsewhere = kind == TCatalogKind::Extended ? " (0 already catalogued elsewhere)" : "";
    const TCliRun first = Cli({"scan", "--new-only", "A:", "K.DBF"}, false, AllTypes(), kind);
    EXPECT_EQ(first.out, "1 picture added" + elsewhere + ", 0 skipped\n") << first.err;
    EXPECT_EQ(Cli({"scan", "--new-only", "A:", "K.DBF"}, false, AllTypes(), kind).out,
              "0 pictures added" + elsewhere + ", 1 skipped\n");
    Convert("DCIM/IMG_0001.JPG", "300x200");  // the second card
    const TCliRun second = Cli({"scan", "--new-only", "A:", "K.DBF"}, false, AllTypes(), kind);
    EXPECT_EQ(second.out, "1 picture added" + elsewhere + ", 0 skipped\n") << second.err;
    EXPECT_EQ(LiveRecordsByDbfread(HostPath("K.DBF")).size(), 2u);
  }
}

}  // namespace

namespace {

// A host path of other making (a foreign table's, through the import) with
// control bytes is stored with each as %XX: no field holds one, and the
// text still decodes to the bytes given.
TEST_F(TrueValuesTest, AHostPathWithControlBytesIsStoredEncoded) {
  const std::string given = std::string("DCIM/a\x01") + "b\x1b[2J\x7f.jpg";
  TExtendedRow row;
  row.values[0] = "AB.JPG";
  row.hostPath = given;
  WriteExtendedCatalogue("K.DBF", {row});
  const auto rows = LiveRecordsByDbfread(HostPath("K.DBF"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][9], "DCIM/a%01b%1B[2J%7F.jpg");
  EXPECT_EQ(DecodedHostPath(rows[0][9]), given);
}

}  // namespace
