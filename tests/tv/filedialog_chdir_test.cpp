// The standard change-directory dialog on the virtual terminal, over a
// temporary drive C: with the directories BILDER, BILDER\URLAUB and LEER.
#include <filesystem>
#include <memory>
#include <string>

#include "dos/curdir.h"
#include "filedialog_fixture.h"
#include "tv/chdirdialog.h"
#include "tv/commands.h"
#include "tv/filedialog.h"

namespace {

// Drives the change-directory dialog with scripted keys and judges it by its screen, its ending
// command and the directory it leaves behind. A test first queues keys and checkpoints on term;
// Run then opens the dialog, which consumes them, so the checkpoints look at the screen while it
// is still open. The DOS current directory and the working directory of the host process are
// compared separately, because a successful change must move both.
class ChDirDialogTest : public tvtest::StdDialogTest {
 protected:
  void SetUp() override {
    StdDialogTest::SetUp();
    MakeDir("BILDER/URLAUB");
    MakeDir("LEER");
    MakeFile("BILDER/A.GIF");  // files are not part of the tree
  }

  // Builds a new dialog for each call and destroys it before returning. What a later call still
  // finds, such as the history under id 101, is therefore kept outside the dialog.
  uint16_t Run() {
    auto dialog = std::make_unique<tv::TChDirDialog>(tv::cdNormal, 101);
    return Exec(dialog.get());
  }

  std::string HostCwd() const { return std::filesystem::current_path().string(); }
};

TEST_F(ChDirDialogTest, ShowsTheDriveTheRootAndItsSubdirectories) {
  term.Checkpoint([&] {
    for (const char* text : {"Change Directory", "Directory name", "Directory tree", "OK",
                             "Chdir", "Revert", "Drives", "└─┬C:\\", "  ├──BILDER",
                             "  └──LEER"})
      EXPECT_TRUE(OnScreen(text)) << text << "\n" << term.Dump();
    EXPECT_FALSE(OnScreen("A.GIF"));
    // URLAUB lies one level below BILDER, and only direct subdirectories of the current directory
    // are listed.
    EXPECT_FALSE(OnScreen("URLAUB"));
  });
  term.Key("Esc");
  EXPECT_EQ(Run(), tv::cmCancel);
}

TEST_F(ChDirDialogTest, ShowsThePathDownToTheCurrentDirectory) {
  // Must come before Run, because the dialog builds its tree from the directory that is current
  // when it opens.
  ASSERT_EQ(dos::ChDir("C:\\BILDER\\URLAUB"), 0);
  term.Checkpoint([&] {
    for (const char* text : {"C:\\BILDER\\URLAUB", "└─┬C:\\", "  └─┬BILDER", "    └──URLAUB"})
      EXPECT_TRUE(OnScreen(text)) << text << "\n" << term.Dump();
    // LEER is a sibling of BILDER and not on the path to URLAUB, so it is left out.
    EXPECT_FALSE(OnScreen("LEER"));
  });
  term.Key("Esc");
  EXPECT_EQ(Run(), tv::cmCancel);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\BILDER\\URLAUB");
}

TEST_F(ChDirDialogTest, TypedDirectoryBecomesCurrentOnOK) {
  term.Type("bilder\\urlaub").Key("Enter");
  EXPECT_EQ(Run(), tv::cmOK);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\BILDER\\URLAUB");
  EXPECT_EQ(HostCwd(), (root_ / "BILDER" / "URLAUB").string());
}

TEST_F(ChDirDialogTest, AnotherDriveBecomesTheCurrentDrive) {
  MakeFile("DISK/A/B.DBF");
  // Drive A: is a directory inside the one serving as C:, so a:\a ends up in DISK/A below root_.
  dos::ConfigureDrives("C=" + root_.string() + ";A=" + (root_ / "DISK").string());
  term.Type("a:\\a").Key("Enter");
  EXPECT_EQ(Run(), tv::cmOK);
  EXPECT_EQ(dos::CurrentDrive(), 'A');
  EXPECT_EQ(dos::GetCurrentDir(), "A:\\A");
  EXPECT_EQ(HostCwd(), (root_ / "DISK" / "A").string());
  // The file dialogs follow.
  term.Checkpoint([&] {
    // The wildcard names no drive or directory, so the listing shows that the file dialog starts
    // from A:\A.
    EXPECT_TRUE(OnScreen("B.DBF"));
    EXPECT_TRUE(OnScreen("A:\\A\\*.DBF"));
  });
  term.Key("Esc");
  auto files = std::make_unique<tv::TFileDialog>("*.DBF", "Datei laden", "Dateiname :", tv::fdOKButton, 102);
  EXPECT_EQ(Exec(files.get()), tv::cmCancel);
}

TEST_F(ChDirDialogTest, TreeMovesWithChdirAndOKTakesIt) {
  // Into the tree (focused on C:\), down to BILDER, Enter moves there.
  term.Key("Tab").Key("Down").Key("Enter").Checkpoint([&] {
    EXPECT_TRUE(OnScreen("  └─┬BILDER")) << term.Dump();
    EXPECT_TRUE(OnScreen("    └──URLAUB"));
    EXPECT_FALSE(OnScreen("LEER"));
    EXPECT_TRUE(OnScreen("C:\\BILDER"));  // the input line follows
  });
  // The Chdir button does the same for the focused entry.
  term.Key("Down").Key("Alt-C").Checkpoint([&] {
    EXPECT_TRUE(OnScreen("    └──URLAUB"));
    EXPECT_TRUE(OnScreen("C:\\BILDER\\URLAUB"));
  });
  term.Key("Alt-K");
  EXPECT_EQ(Run(), tv::cmOK);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\BILDER\\URLAUB");
  EXPECT_EQ(HostCwd(), (root_ / "BILDER" / "URLAUB").string());
}

TEST_F(ChDirDialogTest, RevertGoesBackToTheStart) {
  term.Key("Tab").Key("Down").Key("Enter").Key("Alt-R").Checkpoint([&] {
    EXPECT_TRUE(OnScreen("  ├──BILDER")) << term.Dump();
    // Looks at the input line only: the tree still shows BILDER, but behind frame characters and
    // without "C:\" directly before it.
    EXPECT_FALSE(OnScreen("C:\\BILDER"));
  });
  term.Key("Alt-K");
  EXPECT_EQ(Run(), tv::cmOK);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
}

TEST_F(ChDirDialogTest, DrivesEntryListsTheDrives) {
  // The focus starts on C:\, so one Up reaches the Drives entry above it.
  term.Key("Tab").Key("Up").Key("Enter").Checkpoint([&] {
    EXPECT_TRUE(OnScreen("└──C:\\")) << term.Dump();
    EXPECT_FALSE(OnScreen("BILDER"));
  });
  term.Key("Esc");
  EXPECT_EQ(Run(), tv::cmCancel);
}

TEST_F(ChDirDialogTest, MissingDirectoryIsRefusedAndNothingChanges) {
  term.Type("nosuch").Key("Enter").Checkpoint([&] { EXPECT_TRUE(OnScreen("Invalid directory")); });
  // Enter closes the message; the dialog is still open behind it and needs its own Esc.
  term.Key("Enter").Key("Esc");
  EXPECT_EQ(Run(), tv::cmCancel);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
  EXPECT_EQ(HostCwd(), root_.string());
}

TEST_F(ChDirDialogTest, HistoryOffersEarlierDirectories) {
  // The first run ends with OK and so records the text as typed, in lower case; the second dialog
  // then offers it.
  term.Type("leer").Key("Enter");
  ASSERT_EQ(Run(), tv::cmOK);
  term.Key("Down").Checkpoint([&] { EXPECT_TRUE(OnScreen("leer")); });
  // The first Esc closes the history list, the second the dialog.
  term.Key("Esc").Key("Esc");
  EXPECT_EQ(Run(), tv::cmCancel);
}

}  // namespace
