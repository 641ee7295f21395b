// Disks as a Linux user brings them: start directories typed with "/", and
// found files that cannot be read when they are taken over (a FIFO named
// like a picture, a file gone since the scan).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "intake/intake_fixture.h"
#include "intake/scan.h"
#include "shell/app.h"

using namespace intake_test;

namespace {

using Paths = std::vector<std::string>;

TEST(TypedStartPath, SlashesAreBackslashes) {
  struct TCase { const char* dir; const char* path; };
  const TCase cases[] = {
      {"/", "A:\\"}, {"/SUB", "A:\\SUB\\"}, {"/SUB/", "A:\\SUB\\"}, {"/a/b", "A:\\a\\b\\"}, {"SUB/X", "A:SUB\\X\\"},
  };
  for (const TCase& c : cases) {
    ScanSettings settings;
    settings.Drive = "A";
    settings.StartDir = c.dir;
    EXPECT_EQ(ScanStartPath(settings), c.path) << c.dir;
  }
}

class HostileDiskTest : public AppTest {
 public:
  using AppTest::Run;
  void SetUp() override {
    disk = AddDrive('A');
    OpenEmptyCatalogue(App());
  }
  std::string disk;
};

// "/" and "/SUB" find what "\" and "\SUB" find, and DIR is stored with "\"
// only.
void ExpectSlashStartFinds(HostileDiskTest& t, const char* typed) {
  CopyPicture(t.disk, "G89_256.GIF", "SUB/FOTO.GIF");
  Paths listed;
  std::vector<std::string> proposal;
  t.Term().Key("F9").Type("A").Key("Tab").Key("Ctrl-Y").Type(typed).Key("Enter");
  t.Term().Checkpoint([&] { listed = FoundPaths(t.App()); }).Key("Alt-B");
  t.Term().Checkpoint([&] { proposal = Values(Proposed(t.App())); }).Key("Esc").Key("Esc");
  EXPECT_EQ(t.Run(), TRunEnd::MainLoop);
  EXPECT_EQ(listed, (Paths{"A:\\SUB\\FOTO.GIF"}));
  ASSERT_EQ(proposal.size(), 9u);
  EXPECT_EQ(proposal[1], "A:\\SUB\\");
}

TEST_F(HostileDiskTest, TheRootTypedAsSlash) { ExpectSlashStartFinds(*this, "/"); }
TEST_F(HostileDiskTest, ADirectoryTypedWithASlash) { ExpectSlashStartFinds(*this, "/SUB"); }

// Taking all over: a FIFO named A.GIF and a picture removed after the scan
// are each said to be unreadable before their record dialog; the run goes
// on with the next file, and the real picture is stored as its header says.
TEST_F(HostileDiskTest, UnreadableFilesAreNamedAndTheTakeOverGoesOn) {
  ASSERT_EQ(mkfifo((disk + "/A.GIF").c_str(), 0644), 0);
  CopyPicture(disk, "G89_256.GIF", "B.GIF");
  CopyPicture(disk, "G89_256.GIF", "C.GIF");
  std::vector<std::string> seen;
  auto note = [&] {
    if (OnScreen("nicht lesen")) seen.push_back(dos::Cp437FromUtf8(MessageBoxText()));
    else if (OnScreen("Neuer Datensatz")) seen.push_back(Values(Proposed(App()))[0]);
  };
  Term().Key("F9").Type("A").Key("Tab").Key("Ctrl-Y").Type("\\").Key("Enter");
  Term().Checkpoint([&] { fs::remove(disk + "/C.GIF"); }).Key("Alt-A");
  for (int step = 0; step < 5; ++step) Term().Checkpoint(note).Key("Enter");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(seen, (std::vector<std::string>{"Kann A:\\A.GIF nicht lesen !", "A.GIF", "B.GIF",
                                            "Kann A:\\C.GIF nicht lesen !", "C.GIF"}));
  const auto rows = [&] {
    App().CloseDatabase();
    return LiveRecordsByDbfread(HostPath("BILDER.DBF"));
  }();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "A.GIF");
  EXPECT_EQ(rows[0][5], "0x0");  // proposed as a rejected file
  EXPECT_EQ(rows[1][0], "B.GIF");
  EXPECT_EQ(rows[1][5], "19x17");
  EXPECT_EQ(rows[2][0], "C.GIF");
  EXPECT_EQ(rows[2][4], "0");
}

}  // namespace
