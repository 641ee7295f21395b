// What the commands refuse before they touch anything, and where they stop:
// a table without the catalogue's fields is not scanned into; a catalogue
// that is no regular file (a FIFO, a device, a pipe as /dev/stdin gives it,
// a directory) is named as such; GRDEX_DRIVES giving a letter twice is
// refused at start; the first failed write ends csv, find and stats.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_fixture.h"
#include "intake/intake_fixture.h"

using namespace clitest;

namespace {

// A table file of character fields (name, length) and no records.
std::string TableImage(const std::vector<std::pair<std::string, int>>& fields) {
  std::string out(32, '\0');
  out[0] = 3;
  out[1] = 126;
  out[2] = out[3] = 1;
  const size_t header = 32 + 32 * fields.size() + 1;
  size_t record = 1;
  for (const auto& field : fields) record += static_cast<size_t>(field.second);
  out[8] = static_cast<char>(header & 0xFF);
  out[9] = static_cast<char>(header >> 8);
  out[10] = static_cast<char>(record & 0xFF);
  out[11] = static_cast<char>(record >> 8);
  for (const auto& [name, length] : fields) {
    std::string descriptor(32, '\0');
    descriptor.replace(0, name.size(), name);
    descriptor[11] = 'C';
    descriptor[16] = static_cast<char>(length);
    out += descriptor;
  }
  out += "\x0D\x1A";
  return out;
}

// The catalogue's fields, one of them renamed.
std::vector<std::pair<std::string, int>> CatalogueFieldsWith(const std::string& field,
                                                              const std::string& renamed) {
  std::vector<std::pair<std::string, int>> fields;
  for (const cattest::TCatalogField& f : cattest::kCatalogFields)
    fields.emplace_back(f.name == field ? renamed : f.name, f.length);
  return fields;
}

TEST_F(CliTest, ScanRefusesATableWithoutTheCataloguesFields) {
  const std::string disk = AddDrive('A');
  intake_test::CopyPicture(disk, "G89_256.GIF", "FOTO.GIF");
  const struct {
    const char* file;
    std::string image;
    const char* missing;
  } cases[] = {
      {"LEER.DBF", TableImage({}), "NAME"},
      {"NAMX.DBF", TableImage(CatalogueFieldsWith("NAME", "NAMX")), "NAME"},
      {"KISTE.DBF", TableImage(CatalogueFieldsWith("BOX", "KISTE")), "BOX"},
      {"KLEIN.DBF", TableImage(CatalogueFieldsWith("NAME", "name")), "NAME"},  // names as written
      {"ANDERS.DBF", TableImage({{"TITEL", 20}, {"REMARK", 30}}), "NAME"},
  };
  for (const auto& c : cases) {
    WriteFile(c.file, c.image);
    const TCliRun run = Cli({"scan", "A:", c.file});
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_EQ(run.err, std::string("grafidex scan: cannot use ") + c.file +
                           ": not a catalogue (no field " + c.missing + ")\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(c.file), c.image) << c.file;  // nothing stored
  }
  // With the nine fields the same table is scanned into.
  WriteFile("NEUN.DBF", TableImage(CatalogueFieldsWith("", "")));
  EXPECT_EQ(Cli({"scan", "A:", "NEUN.DBF"}).out, "1 picture added, 0 skipped\n");
}

TEST_F(CliTest, ACatalogueThatIsNoRegularFileIsNamedSo) {
  AddDrive('A');
  ASSERT_EQ(mkfifo(HostPath("FIFO.DBF").c_str(), 0644), 0);
  MakeDir("ORDNER.DBF");
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // What /dev/stdin is when standard input is a pipe.
  const std::string readEnd = "/proc/self/fd/" + std::to_string(pipeEnds[0]);
  const std::vector<std::string> catalogues = {HostPath("FIFO.DBF"), "FIFO.DBF", "/dev/null", readEnd,
                                               "ORDNER.DBF", "ORDNER.DBF/"};
  const std::vector<std::vector<std::string>> commands = {
      {"find", "x"}, {"csv"}, {"stats"}, {"scan", "A:"}};
  for (const std::string& catalogue : catalogues) {
    for (const std::vector<std::string>& command : commands) {
      std::vector<std::string> args = command;
      args.push_back(catalogue);
      const TCliRun run = Cli(args);
      EXPECT_EQ(run.status, 2) << command[0] << " " << catalogue;
      EXPECT_EQ(run.err, "grafidex " + command[0] + ": cannot open " + catalogue + ": not a regular file\n");
      EXPECT_EQ(run.out, "");
    }
  }
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  struct stat info {};
  ASSERT_EQ(lstat(HostPath("FIFO.DBF").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// GRDEX_DRIVES for the life of the object.
class TScopedDrivesSetting {
 public:
  explicit TScopedDrivesSetting(const char* value) {
    if (const char* old = std::getenv("GRDEX_DRIVES")) old_ = old;
    if (value) setenv("GRDEX_DRIVES", value, 1);
    else unsetenv("GRDEX_DRIVES");
  }
  ~TScopedDrivesSetting() {
    if (old_) setenv("GRDEX_DRIVES", old_->c_str(), 1);
    else unsetenv("GRDEX_DRIVES");
  }
  TScopedDrivesSetting(const TScopedDrivesSetting&) = delete;
  TScopedDrivesSetting& operator=(const TScopedDrivesSetting&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(DrivesSetting, ALetterGivenTwiceIsRefusedAtStart) {
  const std::string twice = " given twice (one L=DIR pair per letter, e.g. A=/media/anna/*;D=/mnt/cdrom)\n";
  const struct {
    const char* value;
    std::string refusal;  // empty: taken
  } cases[] = {
      {"A=/mnt/a;A=/mnt/b", "grafidex: GRDEX_DRIVES: drive letter A" + twice},
      {"a=/mnt/a; A=/mnt/a", "grafidex: GRDEX_DRIVES: drive letter A" + twice},
      {"C=/;D=/mnt/d;c=/home", "grafidex: GRDEX_DRIVES: drive letter C" + twice},
      {"A=/mnt/a;B=/mnt/b;B=/mnt/c;A=/mnt/d", "grafidex: GRDEX_DRIVES: drive letter B" + twice},
      // A part that cannot be read is named first.
      {"A=/mnt/a;A:/mnt/b;A=/mnt/c",
       "grafidex: GRDEX_DRIVES: cannot read \"A:/mnt/b\" (L=DIR pairs separated by ';', DIR an "
       "absolute directory, e.g. A=/media/anna/*;D=/mnt/cdrom)\n"},
      {"A=/mnt/a;B=/mnt/b;;", ""},
      {"C=/mnt/c", ""},
      {nullptr, ""},
  };
  for (const auto& c : cases) {
    TScopedDrivesSetting setting(c.value);
    TStringOutput err;
    EXPECT_EQ(CheckDrivesSetting(err), c.refusal.empty() ? 0 : 2) << (c.value ? c.value : "unset");
    EXPECT_EQ(err.text, c.refusal);
  }
}

// An output whose every write fails, as a pipe closed by its reader does
// when SIGPIPE is ignored; it counts the writes tried.
class TClosedOutput : public TCliOutput {
 public:
  bool Write(std::string_view) override {
    ++writes;
    return false;
  }
  bool IsTerminal() const override { return false; }
  bool Good() const override { return false; }
  int writes = 0;
};

TEST_F(CliTest, TheFirstFailedWriteEndsTheReaders) {
  // Far more than one block of CSV, and a line of find for each.
  std::vector<TRow> rows(3000, TRow{{"X.GIF", "A:\\URLAUB\\", "FOTOS1", "1", "1234", "320x200", "256",
                                     "GIF89a", "Ein Bild mit einer langen Bemerkung"}});
  WriteCatalogue("K.DBF", rows);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"csv", "K.DBF"}, {"find", "x", "K.DBF", "K.DBF"}, {"stats", "K.DBF"}}) {
    TClosedOutput out;
    TStringOutput err;
    TCliStreams io{out, err};
    EXPECT_EQ(RunCliCommand(ParseArguments(args), TPictureTypes(), TCatalogKind::Classic, io), 2) << args[0];
    EXPECT_EQ(out.writes, 1) << args[0];
    EXPECT_EQ(err.text, "grafidex " + args[0] + ": cannot write standard output\n");
  }
}

// Standard output into a pipe whose reader is gone, SIGPIPE ignored: the
// write that meets it fails, and so does every one after it.
TEST(StandardOutput, AWriteIntoAClosedPipeFails) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  const auto previous = signal(SIGPIPE, SIG_IGN);
  std::FILE* stream = fdopen(ends[1], "w");
  ASSERT_NE(stream, nullptr);
  TStandardOutput out(stream, false);
  const std::string block(64 * 1024, 'x');
  EXPECT_FALSE(out.Write(block));
  EXPECT_FALSE(out.Write("x"));
  EXPECT_FALSE(out.Good());
  std::fclose(stream);
  signal(SIGPIPE, previous);
}

}  // namespace
