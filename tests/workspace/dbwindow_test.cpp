// The database window on an 80 x 25 screen: layout, the entry list's two
// columns, the status text, and the keys that reach its commands.
#include <gtest/gtest.h>

#include <string>

#include "dos/cp437.h"
#include "entry/entryline.h"
#include "support/apptest.h"
#include "tv/button.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/listbox.h"
#include "tv/menus.h"
#include "tv/statictext.h"
#include "workspace/commands.h"

namespace {

// The window stands at (10,2) on the desktop, which begins on line 1.
constexpr int kLeft = 10, kTop = 3;
// The list's first column shows text from here, the second 15 cells on.
constexpr int kListX = kLeft + 5 + 1, kListY = kTop + 3;

std::string Name(int i) {
  std::string n = "BILD" + std::to_string(100 + i) + ".GIF";  // BILD1xx.GIF
  return n;
}

}  // namespace

class DatabaseWindowTest : public AppTest {
 protected:
  // Lists count entries as a loader would, with record numbers whose bytes
  // would read "AB" if they ever showed.
  void Fill(int count, const std::string& first = {}) {
    TCatalogApp& app = App();
    if (!first.empty()) app.EntryList->Insert(MakeEntryLine(first, 0x4142));
    for (int i = 0; i < count; ++i) app.EntryList->Insert(MakeEntryLine(Name(i), 0x4142));
    app.EntryListBox->SetRange(app.EntryList->Count());
    app.DatabaseWindow->DrawView();
    app.ShowEntryCount();
  }
  void Show() {
    Term().Wait(0);
    ASSERT_EQ(Run(), TRunEnd::MainLoop);
  }
};

TEST_F(DatabaseWindowTest, ShowsTitleButtonsLabelAndStatus) {
  Show();
  const std::string frame = Text(kLeft, kTop, 60);
  EXPECT_NE(frame.find(" Datenbank "), std::string::npos) << frame;
  EXPECT_EQ(frame.find("[■]"), std::string::npos) << frame;  // no close icon
  EXPECT_EQ(frame.substr(0, 3), "╔");                        // active: double line
  struct TButtonRow { int y; const char* text; };
  for (const TButtonRow& b : {TButtonRow{3, "Anzeigen"}, TButtonRow{6, "Information"},
                              TButtonRow{9, "Ändern"}, TButtonRow{12, "Löschen"}}) {
    const std::string face = Text(kLeft + 39, kTop + b.y, 17);
    EXPECT_NE(face.find(b.text), std::string::npos) << face;
  }
  EXPECT_EQ(Text(kLeft + 6, kTop + 2, 7), "Dateien");
  EXPECT_EQ(Text(kLeft + 5, kTop + 15, 31), "Keine Datenbank geladen.       ");
  // The list and its scroll bar are empty.
  EXPECT_EQ(Text(kLeft + 5, kListY, 29), std::string(14, ' ') + "│" + std::string(14, ' '));
}

TEST_F(DatabaseWindowTest, StartsWithTheDocumentedViews) {
  TCatalogApp& app = App();
  tv::TDialog* w = app.DatabaseWindow;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->owner, tv::TProgram::deskTop);
  EXPECT_EQ(w->GetBounds(), tv::TRect(10, 2, 70, 20));
  EXPECT_EQ(w->GetTitle(), "Datenbank");
  EXPECT_EQ(w->flags & (tv::wfClose | tv::wfGrow | tv::wfZoom), 0);
  EXPECT_EQ(app.EntryListBox->owner, w);
  EXPECT_EQ(app.EntryListBox->GetBounds(), tv::TRect(5, 3, 34, 14));
  EXPECT_EQ(app.EntryListBox->numCols, 2);
  EXPECT_EQ(app.EntryListBox->List(), app.EntryList.get());
  ASSERT_NE(app.EntryListBox->vScrollBar, nullptr);
  EXPECT_EQ(app.EntryListBox->vScrollBar->GetBounds(), tv::TRect(34, 3, 35, 14));
  EXPECT_TRUE(app.EntryListBox->GetState(tv::sfFocused));
  EXPECT_EQ(app.StatusText->GetBounds(), tv::TRect(5, 15, 36, 16));
  EXPECT_EQ(app.StatusText->GetText(), "Keine Datenbank geladen.");
  // Insertion order: four buttons, scroll bar, list, label, status text.
  std::vector<uint16_t> commands;
  for (tv::TView* v : w->Children())
    if (auto* b = dynamic_cast<tv::TButton*>(v)) commands.push_back(b->command);
  EXPECT_EQ(commands, (std::vector<uint16_t>{cmShowPicture, cmEntryInfo, cmEditEntry, cmDeleteEntry}));
  auto* show = dynamic_cast<tv::TButton*>(w->Children()[1]);
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->flags & tv::bfDefault, tv::bfDefault);
}

TEST_F(DatabaseWindowTest, ListsInTwoColumnsOfThirteenVisibleCharacters) {
  // 14 characters: the last one stays hidden like the record bytes.
  Fill(24, "ABCDEFGHIJKLMN");
  Show();
  TCatalogApp& app = App();
  for (int row = 0; row < 11; ++row) {
    SCOPED_TRACE(row);
    const std::string left = app.EntryList->At(row).substr(0, 13);
    const std::string right = app.EntryList->At(row + 11).substr(0, 13);
    EXPECT_EQ(Text(kListX - 1, kListY + row, 1), " ");
    EXPECT_EQ(Text(kListX, kListY + row, 13), dos::Utf8FromCp437(left));
    EXPECT_EQ(Text(kListX + 13, kListY + row, 1), "│");
    EXPECT_EQ(Text(kListX + 15, kListY + row, 13), dos::Utf8FromCp437(right));
  }
  EXPECT_EQ(Text(kListX, kListY, 13), "ABCDEFGHIJKLM");
  EXPECT_EQ(Text(kListX + 15, kListY, 13), Name(10) + "  ");  // the twelfth line
  EXPECT_EQ(Text(kLeft + 5, kTop + 15, 31), "25 Dateien in der Datenbank.   ");
  // The twenty-third line and later are reached by scrolling.
  ExpectNotOnScreen(Name(21));
  Term().Key("Ctrl-PgDn").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  ExpectOnScreen(Name(23));
  EXPECT_EQ(app.FocusedIndex(), 24);
  EXPECT_EQ(EntryLineTrimmedName(app.FocusedEntryLine()), Name(23));
}

TEST_F(DatabaseWindowTest, TwoEntriesStandInTheFirstColumn) {
  Fill(2);
  Show();
  EXPECT_EQ(Text(kListX, kListY, 13), Name(0) + "  ");
  EXPECT_EQ(Text(kListX, kListY + 1, 13), Name(1) + "  ");
  EXPECT_EQ(Text(kListX + 15, kListY, 13), std::string(13, ' '));
  EXPECT_EQ(Text(kLeft + 5, kTop + 15, 31), "2 Dateien in der Datenbank.    ");
}

// With no catalogue open every command ends in the refusal, so the handlers
// stay out of these tests; Enter closes the box each time.
TEST_F(DatabaseWindowTest, EnterOnTheListPressesShow) {
  RecordCommands();
  Fill(3);
  std::string shown;
  Term().Key("Down").Key("Enter").Checkpoint([&] { shown = MessageBoxText(); }).Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmShowPicture}));
  EXPECT_EQ(shown, "Es ist keine Datenbank geöffnet. Bitte öffnen Sie erst eine Datenbank (F3) !");
  EXPECT_EQ(App().FocusedIndex(), 1);
}

TEST_F(DatabaseWindowTest, ButtonsSendTheirCommands) {
  RecordCommands();
  Fill(1);
  // Hot letters with Alt, bare hot letters (the list takes no letters), and
  // clicks on the buttons' faces.
  for (const char* key : {"Alt-Z", "Alt-I", "Alt-C", "z", "i", "n", "c"}) Term().Key(key).Key("Enter");
  Term().Click(kLeft + 45, kTop + 6).Key("Enter").Click(kLeft + 45, kTop + 12).Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmShowPicture, cmEntryInfo, cmDeleteEntry,
                                               cmShowPicture, cmEntryInfo, cmEditEntry,
                                               cmDeleteEntry, cmEntryInfo, cmDeleteEntry}));
}

// "Ä~n~dern" shares Alt-N with the menu's "~N~ächste Grafik suchen"; the
// menu bar looks at keys first, so Alt-N looks for the next match.
TEST_F(DatabaseWindowTest, AltNIsTheMenusFindNext) {
  RecordCommands();
  Term().Key("Alt-N").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmFindNext}));
}

TEST_F(DatabaseWindowTest, F1AsksForEntryInformationNotHelp) {
  RecordCommands();
  std::string shown;
  Term().Key("F1").Checkpoint([&] { shown = MessageBoxText(); }).Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmEntryInfo}));
  EXPECT_EQ(shown, "Es ist keine Datenbank geöffnet. Bitte öffnen Sie erst eine Datenbank (F3) !");
}

TEST_F(DatabaseWindowTest, F10OpensTheMenuBar) {
  bool inMenu = false;
  Term().Key("F10").Checkpoint([&] { inMenu = App().TopView() == tv::TProgram::menuBar; })
      .Key("Enter")
      .Checkpoint([&] { ExpectOnScreen("Über Grafidex"); })
      .Key("Esc").Key("Esc").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_TRUE(inMenu);
  ExpectNotOnScreen("Über Grafidex");
}

TEST_F(DatabaseWindowTest, CloseCommandLeavesTheWindowInPlace) {
  Term().Key("Ctrl-F3").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(App().DatabaseWindow->owner, tv::TProgram::deskTop);
  ExpectOnScreen("Keine Datenbank geladen.");
}
