// "Grafik kopieren" in the application: disk prompt, target dialog, the
// progress window with its bar, the target kept for the next copy, and the
// messages of a copy that cannot be made.
#include <gtest/gtest.h>

#include <string>

#include "dos/cp437.h"
#include "external/external_fixture.h"
#include "tv/dialog.h"
#include "support/hosttree.h"
#include "support/samefile.h"
#include "tv/inputline.h"

namespace {

using exttest::ExternalTest;

class CopyPictureTest : public ExternalTest {
 protected:
  // The picture A:\URLAUB\FOTO.GIF of the given size, catalogued.
  void SetUpPicture(size_t size) {
    disk = AddDrive('A');
    picture = std::string(size, 'p');
    for (size_t i = 0; i < size; ++i) picture[i] = static_cast<char>(i % 253);
    WriteHost(disk + "/URLAUB/FOTO.GIF", picture);
    StartWith({{"FOTO.GIF", "A:\\URLAUB\\", "FOTOS1", "3"}});
  }
  void WriteHost(const std::string& path, const std::string& bytes) {
    testsupport::MakeParents(path);
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string ReadHost(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // Alt-F5, OK on the prompt, then target typed into the target dialog
  // (its proposal noted) and Enter; afterwards the main loop.
  void CopyTo(const std::string& target, std::string* proposal = nullptr) {
    Term().Key("Alt-F5").Key("Enter").Checkpoint([this, proposal] {
      ExpectOnScreen("Wohin kopieren ?");
      ExpectOnScreen("Zielverzeichnis :");
      if (proposal == nullptr) return;
      auto* dialog = dynamic_cast<tv::TDialog*>(App().TopView());
      tv::TPString<70> text;
      if (dialog) dialog->GetData(&text);
      *proposal = text.Str();
    });
    if (!target.empty()) Term().Type(target);
    else Term().Key("Del");
    Term().Key("Enter").Wait(0);
    ASSERT_EQ(Run(), TRunEnd::MainLoop);
  }

  std::string disk, picture;
};

TEST_F(CopyPictureTest, CopiesWithTheBarAndProposesTheTargetAgain) {
  SetUpPicture(130001);
  MakeDir("BILDER");
  std::string proposal = "?";
  CopyTo("C:\\BILDER", &proposal);
  EXPECT_EQ(proposal, "");
  EXPECT_EQ(ReadFile("BILDER/FOTO.GIF"), picture);
  EXPECT_EQ(App().CopyTargetDir, "C:\\BILDER");
  // The full bar stays up for 500 ms in the window "Kopiere FOTO.GIF".
  ASSERT_EQ(watch.delays, std::vector<unsigned>{500});
  EXPECT_NE(watch.screens[0].find("Kopiere FOTO.GIF"), std::string::npos) << watch.screens[0];
  std::string full;
  for (int i = 0; i < 32; ++i) full += "█";
  EXPECT_NE(watch.screens[0].find(full), std::string::npos) << watch.screens[0];
  ExpectNotOnScreen("Kopiere");

  // The second copy proposes the first target; the trailing "\" is the same.
  WriteFile("BILDER/FOTO.GIF", "");
  CopyTo("C:\\BILDER\\", &proposal);
  EXPECT_EQ(proposal, "C:\\BILDER");
  EXPECT_EQ(ReadFile("BILDER/FOTO.GIF"), picture);
  EXPECT_EQ(App().CopyTargetDir, "C:\\BILDER\\");
}

TEST_F(CopyPictureTest, DriveTargetMeansItsCurrentDirectory) {
  SetUpPicture(2000);
  const std::string b = AddDrive('B');
  CopyTo("B:");
  EXPECT_EQ(ReadHost(b + "/FOTO.GIF"), picture);
}

TEST_F(CopyPictureTest, CancelledOrEmptyTargetCopiesNothing) {
  SetUpPicture(2000);
  App().CopyTargetDir = "C:\\ALT";
  MakeDir("ALT");
  Term().Key("Alt-F5").Key("Enter").Type("C:\\NEU").Key("Esc").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(App().CopyTargetDir, "C:\\ALT");
  EXPECT_FALSE(FileExists("ALT/FOTO.GIF"));
  // An emptied line is confirmed, kept, and copies nothing without a word.
  CopyTo("");
  EXPECT_EQ(App().CopyTargetDir, "");
  EXPECT_TRUE(watch.delays.empty());
  ExpectNotOnScreen("Error");
  // The disk prompt refused: no target dialog at all.
  Term().Key("Alt-F5").Key("Esc").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  ExpectNotOnScreen("Wohin kopieren ?");
}

TEST_F(CopyPictureTest, EmptySourceShowsNoWindow) {
  SetUpPicture(0);
  MakeDir("BILDER");
  CopyTo("C:\\BILDER");
  EXPECT_TRUE(FileExists("BILDER/FOTO.GIF"));
  EXPECT_EQ(ReadFile("BILDER/FOTO.GIF"), "");
  EXPECT_TRUE(watch.delays.empty());
}

TEST_F(CopyPictureTest, FailuresAreReported) {
  SetUpPicture(70000);
  const struct {
    std::string target, text;
  } cases[] = {
      {"A:\\URLAUB", "Quelle und Ziel sind dieselbe Datei !"},
      {"a:\\urlaub\\", "Quelle und Ziel sind dieselbe Datei !"},
      {"C:\\FEHLT", "Kann Zieldatei nicht öffnen !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    std::string text;
    Term().Key("Alt-F5").Key("Enter").Type(c.target).Key("Enter");
    Term().Checkpoint([&] { text = MessageBoxText(); }).Key("Enter").Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(ReadHost(disk + "/URLAUB/FOTO.GIF"), picture);
  }
  // The picture gone from the disk.
  std::remove((disk + "/URLAUB/FOTO.GIF").c_str());
  MakeDir("BILDER");
  std::string text;
  Term().Key("Alt-F5").Key("Enter").Type("C:\\BILDER").Key("Enter");
  Term().Checkpoint([&] { text = MessageBoxText(); }).Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(text, "Kann Quelldatei nicht öffnen !");
  EXPECT_FALSE(FileExists("BILDER/FOTO.GIF"));
}

// A copy never writes into the open catalogue or the form file, under
// whatever name its destination gives them, nor through a link planted at
// the destination: every file stays as it was, and the copy says it cannot
// open its destination.
TEST_F(CopyPictureTest, TheCatalogueTheFormAndPlantedLinksAreNoDestination) {
  SetUpPicture(1000);
  WriteFile("LISTE.FRM", "#NAM12L\r\n");
  App().FormFileName = "C:\\LISTE.FRM";
  // The links C:\BILDERS.DBF, C:\BILDERH.DBF, C:\LISTES.FRM and C:\LISTEH.FRM.
  testsupport::SameFileSpellings(*this, "BILDER", "DBF");
  testsupport::SameFileSpellings(*this, "LISTE", "FRM");
  testsupport::TOutsideFile outside;
  testsupport::PlantLink(*this, "LINK.GIF", outside.Path());
  testsupport::PlantLink(*this, "DANGLING.GIF", outside.Missing());
  const struct {
    const char* what;
    const char* picture;  // a file of that name on A:
    const char* target;
  } cases[] = {
      {"drive and path", "BILDER.DBF", "C:\\"},
      {"drive only", "BILDER.DBF", "C:"},
      {"current directory", "BILDER.DBF", "."},
      {"small letters and /", "BILDER.DBF", "c:/sub/.."},
      {"through ..", "BILDER.DBF", "C:\\SUB\\.."},
      {"soft link", "BILDERS.DBF", "C:\\"},
      {"hard link", "BILDERH.DBF", "C:\\"},
      {"form file", "LISTE.FRM", "C:\\"},
      {"form file, soft link", "LISTES.FRM", "C:\\"},
      {"form file, hard link", "LISTEH.FRM", "C:\\"},
      {"link planted to another file", "LINK.GIF", "C:\\"},
      {"dangling link", "DANGLING.GIF", "C:\\"},
  };
  const std::string catalogue = ReadFile("BILDER.DBF"), form = ReadFile("LISTE.FRM");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteHost(disk + "/" + c.picture, picture);
    std::string text;
    Term().Checkpoint([&] { text = MessageBoxText(); }).Key("Enter");
    App().CopyPictureFile(std::string("A:\\") + c.picture, c.target);
    EXPECT_EQ(text, "Kann Zieldatei nicht öffnen !");
    EXPECT_EQ(ReadFile("BILDER.DBF"), catalogue);
    EXPECT_EQ(ReadFile("LISTE.FRM"), form);
    EXPECT_EQ(outside.Bytes(), "keep");
    EXPECT_FALSE(outside.MissingMade());
  }
  // Any other name at the same place is a destination as before.
  App().CopyPictureFile("A:\\URLAUB\\FOTO.GIF", "C:\\");
  EXPECT_EQ(ReadFile("FOTO.GIF"), picture);
}

}  // namespace
