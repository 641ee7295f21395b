// The about box, the directory change and the directory listing, run through
// the application's dispatch on the virtual terminal.
#include <functional>
#include <string>

#include "dos/blockfile.h"
#include "dos/curdir.h"
#include "support/apptest.h"
#include "tv/collection.h"
#include "tv/history.h"
#include "tv/statictext.h"
#include "workspace/commands.h"

namespace {

// Fixture for commands sent as events. Command() and the Term() calls queue steps, which are
// played in order once Run() is called, so locals captured by a checkpoint must live until Run()
// has returned.
class SmallCommandsTest : public AppTest {
 protected:
  void SetUp() override {
    // The history store is shared by all tests in the process; entries left by an earlier test
    // would change what the dialogs offer.
    tv::HistoryStore().Clear();
    WriteFile("FOTO.GIF", "GIF89a");
    WriteFile("NOTE.TXT", "x");
    // INNEN.GIF exists only in BILDER and FOTO.GIF only in the root, so either name on the screen
    // tells which directory a dialog lists.
    WriteFile("BILDER/INNEN.GIF", "GIF89a");
  }
  void TearDown() override { tv::HistoryStore().Clear(); }

  // Returns the terminal so that keys and checkpoints can be chained after the command.
  tv::TVirtualDriver& Command(uint16_t command) {
    tv::TEvent e;
    e.what = tv::evCommand;
    e.message.command = command;
    return Term().Event(e);
  }

  // The desktop rows (the clock and the free-memory display may change).
  std::string Desktop() const {
    std::string rows;
    for (int y = 1; y < 24; ++y) rows += Line(y) + "\n";
    return rows;
  }

  struct TState {
    bool open;
    std::string fileName;
    int entries;
    std::string status;
    // Compares all four fields, so a field added to TState is covered without further code.
    friend bool operator==(const TState&, const TState&) = default;
  };
  TState CatalogueState() {
    TCatalogApp& app = App();
    // -1 keeps a missing list apart from an empty one, which counts 0.
    return {app.DatabaseOpen, app.DatabaseFileName, app.EntryList ? app.EntryList->Count() : -1,
            app.StatusText ? app.StatusText->GetText() : std::string()};
  }
};

TEST_F(SmallCommandsTest, AboutBoxClosesEveryWayAndChangesNothing) {
  // Enter, Esc, the button, the close icon of the box at (20,4) on the desktop.
  const std::function<void(tv::TVirtualDriver&)> endings[] = {
      [](tv::TVirtualDriver& t) { t.Key("Enter"); },
      [](tv::TVirtualDriver& t) { t.Key("Esc"); },
      [](tv::TVirtualDriver& t) { t.Click(38, 14); },
      [](tv::TVirtualDriver& t) { t.Click(23, 5); },
  };
  TState before = CatalogueState();
  for (const auto& end : endings) {
    std::string screenBefore;
    Term().Checkpoint([&] { screenBefore = Desktop(); });
    Command(cmAbout).Checkpoint([&] {
      for (const char* text : {"Über Grafidex", "Grafidex V 1.1", "Datenbank für Grafikdateien",
                               "Weiter", "[■]"})
        ExpectOnScreen(text);
      // Ties the click at (38,14) above to the button's row.
      EXPECT_EQ(Term().Find("Weiter")->y, 14);
      // The icon takes columns 22 to 24, so the click at column 23 hits its middle character.
      EXPECT_EQ(Term().Find("[■]")->x, 22);
    });
    end(Term());
    Term().Checkpoint([&] { EXPECT_EQ(Desktop(), screenBefore); });
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_TRUE(CatalogueState() == before);
  }
}

TEST_F(SmallCommandsTest, MakerLineIsShortAndCentred) {
  Command(cmAbout).Checkpoint([&] {
    // Row 4 of the box, columns 4..35: at most 32 characters, centred.
    std::string row = Text(24, 9, 32);
    // The left margin is first and the right margin is 31 - last. They may differ by one, because
    // a text of odd length cannot be centred evenly in 32 columns: 29 characters leave margins of
    // 1 and 2.
    size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
    // Leaves only the checkpoint when the row is blank; the Esc queued below still closes the box.
    ASSERT_NE(first, std::string::npos) << Screen();
    EXPECT_LE(static_cast<int>(first) - static_cast<int>(31 - last), 1);
    EXPECT_GE(static_cast<int>(first) - static_cast<int>(31 - last), -1);
  });
  Term().Key("Esc");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
}

TEST_F(SmallCommandsTest, ChangeDirectoryMovesDialogsAndBareNames) {
  Command(cmChangeDir).Checkpoint([&] { ExpectOnScreen("Change Directory"); });
  Term().Type("bilder").Key("Enter");
  ASSERT_EQ(Run(), TRunEnd::MainLoop);
  // The name was typed in lower case, but the current directory reads in upper case.
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\BILDER");

  // The file dialogs start there now.
  Command(cmDirectoryList).Checkpoint([&] {
    ExpectOnScreen("INNEN.GIF");
    ExpectNotOnScreen("FOTO.GIF");
  });
  Term().Key("Esc");
  ASSERT_EQ(Run(), TRunEnd::MainLoop);

  // And a file opened by its bare name lies there.
  dos::TBlockFile work;
  // Create gets no directory, so the two checks below show that the name was resolved against
  // BILDER and not the root.
  ASSERT_EQ(work.Create("GRX_TEMP.$$$"), 0);
  work.Close();
  EXPECT_TRUE(FileExists("BILDER/GRX_TEMP.$$$"));
  EXPECT_FALSE(FileExists("GRX_TEMP.$$$"));
}

TEST_F(SmallCommandsTest, ChangeDirectoryCancelledChangesNothing) {
  Command(cmChangeDir).Type("bilder").Key("Esc");
  ASSERT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
}

TEST_F(SmallCommandsTest, DirectoryListShowsEverythingAndChoosingDoesNothingElse) {
  TState before = CatalogueState();
  Command(cmDirectoryList).Checkpoint([&] {
    for (const char* text : {"Inhaltsverzeichnis", "Dateiname :", "OK", "Cancel", "FOTO.GIF",
                             "NOTE.TXT", "BILDER\\", "C:\\*.*"})
      ExpectOnScreen(text);
  });
  // Into the list, the first file, OK.
  Term().Key("Tab").Key("Enter").Checkpoint([&] { ExpectNotOnScreen("Inhaltsverzeichnis"); });
  ASSERT_EQ(Run(), TRunEnd::MainLoop);
  // Choosing a file here must not open it as a catalogue or change the directory.
  EXPECT_TRUE(CatalogueState() == before);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
}

TEST_F(SmallCommandsTest, DirectoryListSharesItsHistory) {
  Command(cmDirectoryList).Type("bilder\\innen.gif").Key("Enter");
  ASSERT_EQ(Run(), TRunEnd::MainLoop);
  // Down opens the history list of the input line, where the name entered in the first dialog must
  // appear.
  Command(cmDirectoryList).Key("Down").Checkpoint([&] { ExpectOnScreen("bilder\\innen.gif"); });
  // The first Esc closes the history list, the second the dialog.
  Term().Key("Esc").Key("Esc");
  ASSERT_EQ(Run(), TRunEnd::MainLoop);
}

}  // namespace
