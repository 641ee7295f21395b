// The record dialog: its nine input lines with their labels, and the
// protocol every handler uses to run it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/cp437.h"
#include "support/apptest.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/label.h"

namespace {

// The dialog stands at (10,3) on the desktop: screen column 10, line 4.
constexpr int kLeft = 10, kTop = 4;

// Checks the application's one record dialog, first at rest and then while it runs.
// RunRecordDialog loads the record into the lines, shows the dialog with two buttons, and writes
// the record back only when it ends with OK. It doesn't return before the dialog ends, so the
// keys, clicks and checkpoints that end it must be queued first. The same dialog object serves
// each run, which is why the tests also look at what a run leaves behind.
EntryRecord Sample() {
  EntryRecord r;
  // The values stand in field order and fit their fields; "URLAUB92001" fills all 11 characters of
  // field 3.
  const char* values[9] = {"FOTO.GIF", "A:\\URLAUB\\", "12345", "URLAUB92001", "12",
                           "640x480",  "256",          "GIF 87a", "Strand"};
  for (int i = 0; i < 9; ++i) SetEntryValue(r, i, values[i]);
  return r;
}

// Finds the buttons by type, wherever they stand among the children. An empty result means that
// the dialog isn't running.
std::vector<tv::TButton*> Buttons(tv::TDialog& d) {
  std::vector<tv::TButton*> buttons;
  for (tv::TView* v : d.Children())
    if (auto* b = dynamic_cast<tv::TButton*>(v)) buttons.push_back(b);
  return buttons;
}

}  // namespace

TEST_F(AppTest, RecordDialogHasNineLabelledLinesInRecordOrder) {
  tv::TDialog& d = *App().RecordDialog;
  EXPECT_EQ(d.GetBounds(), tv::TRect(10, 3, 70, 19));
  EXPECT_NE(d.flags & tv::wfClose, 0);
  EXPECT_TRUE(Buttons(d).empty());
  struct TExpected { tv::TRect input; int maxLen; tv::TRect label; const char* text; };
  // Most lines are two cells wider than their text, such as 14 cells for 12 characters. The
  // directory has 35 cells for 65 characters, so a long one can't be seen whole. The "Byte" label
  // stands to the right of its line, not before it.
  const TExpected expected[9] = {
      {{20, 2, 34, 3}, 12, {4, 2, 18, 3}, "~N~ame:"},
      {{20, 3, 55, 4}, 65, {4, 3, 18, 4}, "~V~erzeichnis:"},
      {{39, 2, 49, 3}, 8, {50, 2, 55, 3}, "B~y~te"},
      {{20, 5, 33, 6}, 11, {4, 5, 18, 6}, "~D~atenträger:"},
      {{42, 5, 55, 6}, 11, {35, 5, 40, 6}, "~B~ox:"},
      {{20, 7, 31, 8}, 9, {4, 7, 18, 8}, "~A~uflösung:"},
      {{47, 7, 55, 8}, 5, {35, 7, 43, 8}, "~F~arben:"},
      {{20, 9, 32, 10}, 10, {4, 9, 15, 10}, "~G~rafiktyp:"},
      {{20, 11, 55, 12}, 30, {4, 11, 17, 12}, "Be~m~erkungen:"},
  };
  // After the frame: input line, then its label, nine times.
  const auto& kids = d.Children();
  // Child 0 is the frame, so line i is child 1 + 2i and its label the next one: for i = 2,
  // children 5 and 6.
  ASSERT_EQ(kids.size(), 1u + 18u);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    auto* input = dynamic_cast<tv::TInputLine*>(kids[1 + 2 * i]);
    auto* label = dynamic_cast<tv::TLabel*>(kids[2 + 2 * i]);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(input->GetBounds(), expected[i].input);
    EXPECT_EQ(input->maxLen, expected[i].maxLen);
    // The line's limit must agree with the field table too, or typed text could be longer or
    // shorter than the record's field.
    EXPECT_EQ(input->maxLen, EntryFields[i].Length);
    EXPECT_EQ(label->GetBounds(), expected[i].label);
    EXPECT_EQ(dos::Utf8FromCp437(label->GetText()), expected[i].text);
    EXPECT_EQ(label->link, input);
  }
  // The lines together must transfer exactly one EntryRecord, so a field changed on only one side
  // shows up here.
  EXPECT_EQ(d.DataSize(), sizeof(EntryRecord));
}

TEST_F(AppTest, RecordDialogRunsWithTwoButtonsAndGivesTheRecordBack) {
  TCatalogApp& app = App();
  EntryRecord record = Sample();
  bool nameFocused = false;
  std::vector<std::string> rows;
  std::string labelShown;
  // The checkpoint runs inside the dialog's own loop, the only time when its buttons and focus can
  // be seen. It copies the rows so that they can be compared after the dialog has gone.
  Term().Checkpoint([&] {
    labelShown = Text(kLeft + 4, kTop + 2, 6);
    auto* name = dynamic_cast<tv::TInputLine*>(app.RecordDialog->Children()[1]);
    nameFocused = name != nullptr && name->GetState(tv::sfFocused);
    for (int y = 0; y < 16; ++y) rows.push_back(Text(kLeft, kTop + y, 60));
  });
  // Typing replaces the selected name; Enter presses OK.
  Term().Type("NEU.GIF").Key("Enter");
  EXPECT_EQ(app.RunRecordDialog("Datensatz ändern"_cp, record), tv::cmOK);
  EXPECT_TRUE(nameFocused);
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_NE(rows[0].find(" Datensatz ändern "), std::string::npos) << rows[0];
  EXPECT_NE(rows[0].find("[■]"), std::string::npos) << rows[0];
  EXPECT_EQ(labelShown, " Name:");
  EXPECT_NE(rows[2].find(" FOTO.GIF "), std::string::npos) << rows[2];
  EXPECT_NE(rows[2].find("12345"), std::string::npos) << rows[2];
  EXPECT_NE(rows[2].find("Byte"), std::string::npos) << rows[2];
  EXPECT_NE(rows[13].find("OK"), std::string::npos) << rows[13];
  EXPECT_NE(rows[13].find("Abbruch"), std::string::npos) << rows[13];
  EXPECT_EQ(EntryValue(record, 0), "NEU.GIF");
  // Only the name was typed over; the other eight fields must come back as they went in.
  for (int i = 1; i < 9; ++i) EXPECT_EQ(EntryValue(record, i), EntryValue(Sample(), i)) << i;
  // The buttons are gone again and the dialog is off the desktop.
  EXPECT_TRUE(Buttons(*app.RecordDialog).empty());
  // The dialog is taken off the desktop but not destroyed, and it keeps its last title.
  EXPECT_EQ(app.RecordDialog->owner, nullptr);
  EXPECT_EQ(app.RecordDialog->GetTitle(), "Datensatz ändern"_cp);
}

TEST_F(AppTest, RecordDialogCancelKeepsTheRecord) {
  TCatalogApp& app = App();
  struct TCase { const char* name; std::vector<const char*> keys; };
  const std::vector<TCase> cases = {
      {"Esc", {"Esc"}},
      {"Cancel button", {"Alt-H"}},
      {"close icon", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EntryRecord record = Sample();
    // Something is typed first, so that cancelling has a change to throw away.
    Term().Type("ANDERS");
    for (const char* key : c.keys) Term().Key(key);
    // An empty key list stands for the mouse case.
    if (c.keys.empty()) Term().Click(kLeft + 3, kTop);  // the ■ of "[■]"
    EXPECT_EQ(app.RunRecordDialog("Neuer Datensatz", record), tv::cmCancel);
    EXPECT_EQ(EntryValue(record, 0), "FOTO.GIF");
    EXPECT_TRUE(Buttons(*app.RecordDialog).empty());
  }
  // Each run loads the record afresh: what was typed before is gone.
  EntryRecord empty;
  std::string nameShown;
  // The name line is 14 cells wide; an "ANDERS" left over from the runs above would show in them.
  Term().Checkpoint([&] { nameShown = Text(kLeft + 20, kTop + 2, 14); }).Key("Enter");
  EXPECT_EQ(app.RunRecordDialog("Neuer Datensatz", empty), tv::cmOK);
  EXPECT_EQ(nameShown, std::string(14, ' '));
  EXPECT_EQ(EntryValue(empty, 0), "");
}

TEST_F(AppTest, RecordDialogTakesTheFullWidthOfEveryField) {
  TCatalogApp& app = App();
  EntryRecord record;
  // Each field is filled to its last character, so a copy that drops one at either end of the trip
  // is noticed, even in the directory, which is longer than its line.
  for (int i = 0; i < 9; ++i) SetEntryValue(record, i, std::string(EntryFields[i].Length, 'x'));
  Term().Key("Enter");
  EXPECT_EQ(app.RunRecordDialog("Genaue Suche", record), tv::cmOK);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(EntryValue(record, i), std::string(EntryFields[i].Length, 'x')) << i;
}
