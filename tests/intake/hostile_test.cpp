// Disks as a Linux user brings them: start directories typed with "/",
// special files named like pictures, and found files that cannot be read
// when they are taken over (a file gone since the scan).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

#include <string>
#include <vector>

#include "app/app.h"
#include "dos/hostpathtext.h"
#include "dos/paths.h"
#include "intake/intake_fixture.h"
#include "support/referenceprint.h"
#include "pictures/scan.h"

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

// A FIFO, a socket and a link to a device, named like pictures, are not
// found at all. Taking all over: a picture removed after the scan is said to
// be unreadable before its record dialog; the run goes on with the next
// file, and the real pictures are stored as their headers say.
TEST_F(HostileDiskTest, SpecialFilesAreNotFoundAndAnUnreadableOneIsNamed) {
  ASSERT_EQ(mkfifo((disk + "/A.GIF").c_str(), 0644), 0);
  const int server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = disk + "/D.PCX";
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(symlink("/dev/null", (disk + "/E.BMP").c_str()), 0);
  CopyPicture(disk, "G89_256.GIF", "B.GIF");
  CopyPicture(disk, "G89_256.GIF", "C.GIF");
  Paths listed;
  std::vector<std::string> seen;
  auto note = [&] {
    if (OnScreen("nicht lesen")) seen.push_back(dos::Cp437FromUtf8(MessageBoxText()));
    else if (OnScreen("Neuer Datensatz")) seen.push_back(Values(Proposed(App()))[0]);
  };
  Term().Key("F9").Type("A").Key("Tab").Key("Ctrl-Y").Type("\\").Key("Enter");
  Term().Checkpoint([&] {
    listed = FoundPaths(App());
    fs::remove(disk + "/C.GIF");
  }).Key("Alt-A");
  for (int step = 0; step < 3; ++step) Term().Checkpoint(note).Key("Enter");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  close(server);
  EXPECT_EQ(listed, (Paths{"A:\\B.GIF", "A:\\C.GIF"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"B.GIF", "Kann A:\\C.GIF nicht lesen !", "C.GIF"}));
  const auto rows = [&] {
    App().CloseDatabase();
    return LiveRecordsByDbfread(HostPath("BILDER.DBF"));
  }();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "B.GIF");
  EXPECT_EQ(rows[0][5], "19x17");
  EXPECT_EQ(rows[1][0], "C.GIF");
  EXPECT_EQ(rows[1][4], "0");
}

}  // namespace

namespace {

// A picture whose DOS directory is longer than DIR's 65 characters has no
// place in a classic catalogue: "Alles übernehmen" names it in a message box,
// takes it off the found list without a proposal and goes on with the next.
TEST_F(HostileDiskTest, TakingAllOverLeavesOutAFileWhoseDirectoryDoesNotFit) {
  const std::string deep = "Backup Handy 2026/Interner Speicher/Android/media/com.whatsapp/"
                           "WhatsApp/Media/Sent";
  CopyPicture(disk, "G89_256.GIF", deep + "/TIEF.GIF");
  CopyPicture(disk, "G89_256.GIF", "B.GIF");
  CopyPicture(disk, "G89_256.GIF", "Z.GIF");
  std::vector<std::string> seen;
  auto note = [&] {
    if (OnScreen("Verzeichnis zu lang")) seen.push_back(dos::Cp437FromUtf8(MessageBoxText()));
    else if (OnScreen("Neuer Datensatz")) {
      seen.push_back(Values(Proposed(App()))[0]);
    }
  };
  Term().Key("F9").Type("A").Key("Tab").Key("Ctrl-Y").Type("\\").Key("Enter").Key("Alt-A");
  for (int step = 0; step < 3; ++step) Term().Checkpoint(note).Key("Enter");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  // The found list sorts the deep path between B.GIF and Z.GIF; no proposal
  // comes for it, and the dialog closes once the list is worked off.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "B.GIF", "Verzeichnis zu lang, nicht übernommen: TIEF.GIF"_cp, "Z.GIF"}));
  EXPECT_EQ(App().TopView(), &App());
  const auto rows = [&] {
    App().CloseDatabase();
    return LiveRecordsByDbfread(HostPath("BILDER.DBF"));
  }();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "B.GIF");
  EXPECT_EQ(rows[1][0], "Z.GIF");
}

}  // namespace

namespace {

// In an extended catalogue "Alles übernehmen" takes the deep file too, DIR
// its longest whole-directory prefix and HOSTPATH the whole path, with the
// file's facts beside; a file whose host path HOSTPATH cannot hold is named
// in a message box and left out.
TEST_F(HostileDiskTest, AnExtendedCatalogueTakesTheDeepFileOverWithItsFacts) {
  App().CloseDatabase();
  OpenEmptyCatalogue(App(), "BILDER.DBF", TCatalogKind::Extended);
  const std::string deep = "Backup Handy 2026/Interner Speicher/Android/media/com.whatsapp/"
                           "WhatsApp/Media/Sent/Tief.gif";
  const std::string tooLong = std::string(125, 'l') + "/" + std::string(120, 'm') + "/LANG.GIF";
  ASSERT_GT(tooLong.size(), 254u);
  CopyPicture(disk, "G89_256.GIF", deep);
  CopyPicture(disk, "P8X1.PCX", "B.PCX");
  CopyPicture(disk, "G89_256.GIF", tooLong);
  std::vector<std::string> seen;
  auto note = [&] {
    if (OnScreen("Pfad zu lang")) seen.push_back(dos::Cp437FromUtf8(MessageBoxText()));
    else if (OnScreen("Neuer Datensatz")) seen.push_back(Values(Proposed(App()))[0]);
  };
  Term().Key("F9").Type("A").Key("Tab").Key("Ctrl-Y").Type("\\").Key("Enter").Key("Alt-A");
  for (int step = 0; step < 3; ++step) Term().Checkpoint(note).Key("Enter");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  std::string deepDos;
  ASSERT_EQ(dos::DosPathOfHost(disk + "/" + deep, deepDos), 0);
  ASSERT_GT(deepDos.rfind('\\') + 1, 65u);
  EXPECT_EQ(seen, (std::vector<std::string>{"B.PCX", "TIEF.GIF",
                                            "Pfad zu lang, nicht übernommen: LANG.GIF"_cp}));

  App().CloseDatabase();
  const auto rows = LiveRecordsByDbfread(HostPath("BILDER.DBF"));
  ASSERT_EQ(rows.size(), 2u);
  struct TCase {
    std::string file;
    const char* width;
    const char* height;
    const char* bits;  // as the fixtures' own tests know them
  };
  const TCase cases[] = {{"B.PCX", "23", "18", "8"}, {deep, "19", "17", "8"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TCase& c = cases[i];
    SCOPED_TRACE(c.file);
    const std::vector<std::string>& row = rows[i];
    ASSERT_EQ(row.size(), 19u);
    const std::string host = disk + "/" + c.file;
    EXPECT_EQ(dos::DecodeHostPathText(dos::Cp437FromUtf8(row[9])), c.file);
    EXPECT_EQ(row[10], std::to_string(fs::file_size(host)));
    EXPECT_EQ(row[11], c.width);
    EXPECT_EQ(row[12], c.height);
    EXPECT_EQ(row[13], c.bits);
    EXPECT_EQ(row[14], LocalModified(host));
    // Classic types have no EXIF; every file has its fingerprint.
    EXPECT_EQ((std::vector<std::string>(row.begin() + 15, row.end())),
              (std::vector<std::string>{"", "", "0", ReferencePrint(host)}));
  }
  const std::string deepDir = deepDos.substr(0, deepDos.rfind('\\') + 1);
  // DIR: whole directories of the path, and one more would not fit.
  const std::string& dir = rows[1][1];
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '\\');
  EXPECT_TRUE(deepDir.starts_with(dir)) << dir;
  EXPECT_GT(deepDir.find('\\', dir.size()) + 1, 65u) << dir;
  EXPECT_TRUE(dir.ends_with("\\MEDIA\\")) << dir;
}

// A name typed over in the proposal no longer names the file: HOSTPATH is
// left empty, the other facts stay.
TEST_F(HostileDiskTest, ANameTypedOverInTheProposalEmptiesTheHostPath) {
  App().CloseDatabase();
  OpenEmptyCatalogue(App(), "BILDER.DBF", TCatalogKind::Extended);
  CopyPicture(disk, "G89_256.GIF", "FOTO.GIF");
  CopyPicture(disk, "G89_256.GIF", "ZWEI.GIF");
  Term().Key("F9").Type("A").Key("Enter").Key("Alt-A");
  Term().Checkpoint([&] { ExpectOnScreen("Neuer Datensatz"); }).Key("Ctrl-Y").Type("ANDERS.GIF");
  Term().Key("Enter").Key("Enter");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  App().CloseDatabase();
  const auto rows = LiveRecordsByDbfread(HostPath("BILDER.DBF"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "ANDERS.GIF");
  EXPECT_EQ(rows[0][9], "");
  EXPECT_EQ(rows[0][10], std::to_string(fs::file_size(disk + "/FOTO.GIF")));
  EXPECT_EQ(rows[1][0], "ZWEI.GIF");
  EXPECT_EQ(rows[1][9], "ZWEI.GIF");
}

}  // namespace
