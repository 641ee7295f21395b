// "Neueingabe": an entry typed by hand, stored exactly as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entryline.h"
#include "intake/intake_fixture.h"
#include "tv/collection.h"
#include "tv/statictext.h"
#include "workspace/commands.h"

using namespace intake_test;

namespace {

using Rows = std::vector<std::vector<std::string>>;

class NewEntryTest : public AppTest {
 protected:
  void SetUp() override { OpenEmptyCatalogue(App()); }
  // Closes the catalogue before another process reads its file, so call it after the checks of the
  // entry list and the status line.
  Rows TableRows() {
    App().CloseDatabase();
    return LiveRecordsByDbfread(HostPath("BILDER.DBF"));
  }
};

}  // namespace

TEST_F(NewEntryTest, TypedValuesAreStoredAsTypedAndTheEmptyEntrySortsFirst) {
  std::string title = "?";
  bool nameFocused = false;
  // Lower case stays lower case; nothing is checked for being a number.
  Term().Checkpoint([&] {
    title = App().RecordDialog->GetTitle();
    // The first text below is typed without a hot key, so it reaches NAME only if this field has
    // the focus.
    nameFocused = App().RecordDialog->Current() == App().RecordDialog->Children()[1];
  });
  Term().Type("foto.gif").Key("Alt-V").Type("a:\\urlaub\\").Key("Alt-Y").Type("viel");
  Term().Key("Alt-B").Type("kiste 3").Key("Alt-M").Type("Am Meer").Key("Enter");
  App().AddNewEntry();
  // The empty dialog confirmed.
  Term().Key("Enter");
  App().AddNewEntry();

  EXPECT_EQ(title, "");
  EXPECT_TRUE(nameFocused);
  ASSERT_EQ(App().EntryList->Count(), 2);
  // Spelled out by hand: 13 blanks for the empty name, then record number 2 as two bytes, high
  // byte first. The NUL is appended as a char, since in a literal it would end the string.
  EXPECT_EQ(App().EntryList->At(0), std::string(13, ' ') + '\0' + '\x02');
  EXPECT_EQ(App().EntryList->At(1), MakeEntryLine("foto.gif", 1));
  EXPECT_EQ(App().EntryListBox->range, 2);
  EXPECT_EQ(App().StatusText->GetText(), "2 Dateien in der Datenbank.");
  // Records stay in the order of entry, while the list sorts by name. In field order BOX comes
  // before SIZE, hence "kiste 3" before "viel".
  EXPECT_EQ(TableRows(),
            (Rows{{"foto.gif", "a:\\urlaub\\", "", "kiste 3", "viel", "", "", "", "Am Meer"},
                  {"", "", "", "", "", "", "", "", ""}}));
}

TEST_F(NewEntryTest, CancelStoresNothingButShowsTheCount) {
  // A different text beforehand, so that the count below proves that cancelling rewrote the line.
  App().StatusText->SetText("anders");
  Term().Type("foto.gif").Key("Esc");
  App().AddNewEntry();
  EXPECT_EQ(App().EntryList->Count(), 0);
  EXPECT_EQ(App().StatusText->GetText(), "0 Dateien in der Datenbank.");
  EXPECT_TRUE(TableRows().empty());
}

TEST_F(NewEntryTest, TheMenuCommandReachesIt) {
  // The command arrives as an event through the main loop, not by a direct call of AddNewEntry.
  Term().Event([] {
    tv::TEvent e;
    e.what = tv::evCommand;
    e.message.command = cmNewEntry;
    return e;
  }());
  Term().Type("MENU.GIF").Key("Enter");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  ASSERT_EQ(App().EntryList->Count(), 1);
  EXPECT_EQ(App().EntryList->At(0), MakeEntryLine("MENU.GIF", 1));
}
