// Histories: one list per id shared by every line with that id, recorded
// when a dialog ends with a button other than Cancel, dropped down beside the
// line and put back into it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls_app.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/history.h"
#include "tv/inputline.h"

namespace {

using tv::TRect;

TEST(ControlsHistoryStore, NewestFirstWithoutRepeats) {
  tv::THistoryStore store;
  store.Add(102, "A.DBF");
  store.Add(102, "B.DBF");
  store.Add(102, "");  // not recorded
  store.Add(103, "C");
  store.Add(102, "A.DBF");  // moves to the front
  ASSERT_EQ(store.Count(102), 2);
  EXPECT_EQ(store.At(102, 0), "A.DBF");
  EXPECT_EQ(store.At(102, 1), "B.DBF");
  EXPECT_EQ(store.At(102, 2), "");
  EXPECT_EQ(store.Count(103), 1);
  EXPECT_EQ(store.Count(101), 0);
  EXPECT_EQ(store.MaxWidth(102), 5);
  for (int i = 0; i < 50; ++i) store.Add(7, std::to_string(i));
  EXPECT_EQ(store.Count(7), tv::THistoryStore::kMaxEntries);
  EXPECT_EQ(store.At(7, 0), "49");
}

// A dialog with one input line and its history, OK and Cancel.
struct THistoryDialog {
  explicit THistoryDialog(uint16_t id, int maxLen = 67)
      : dialog(new tv::TDialog(TRect(10, 5, 70, 16), "Dateiliste einlesen")) {
    line = new tv::TInputLine(TRect(29, 4, 55, 5), maxLen);
    dialog->Insert(line);
    history = new tv::THistory(TRect(56, 4, 59, 5), line, id);
    dialog->Insert(history);
    dialog->Insert(new tv::TButton(TRect(10, 8, 25, 10), "~O~K", tv::cmOK, tv::bfDefault));
    dialog->Insert(new tv::TButton(TRect(35, 8, 50, 10), "~A~bbruch", tv::cmCancel, tv::bfNormal));
    line->Focus();
  }
  std::unique_ptr<tv::TDialog> dialog;
  tv::TInputLine* line;
  tv::THistory* history;
};

class ControlsHistory : public tvtest::ControlsApp {};

TEST_F(ControlsHistory, RecordedOnOkNotOnCancel) {
  THistoryDialog first(103);
  term.Type("\\BILDER").Key("Enter");
  EXPECT_EQ(Run(*first.dialog), tv::cmOK);
  term.Key("Ctrl-Y").Type("\\TEMP").Key("Esc");
  EXPECT_EQ(Run(*first.dialog), tv::cmCancel);
  term.Key("Ctrl-Y").Type("\\SPIELE").Key("Alt-A");  // the Cancel button
  EXPECT_EQ(Run(*first.dialog), tv::cmCancel);
  ASSERT_EQ(tv::HistoryStore().Count(103), 1);
  EXPECT_EQ(tv::HistoryStore().At(103, 0), "\\BILDER");
}

TEST_F(ControlsHistory, SharedByLinesWithTheSameIdAcrossDialogs) {
  {
    THistoryDialog scan(103);
    term.Type("A:\\").Key("Enter");
    Run(*scan.dialog);
    THistoryDialog again(103);
    term.Key("Ctrl-Y").Type("C:\\FOTOS").Key("Enter");
    Run(*again.dialog);
  }
  THistoryDialog other(103);
  Show(*other.dialog);
  const tv::TPoint lineAt = At(*other.line, 0, 0);
  term.Key("Down")
      .Checkpoint([&] {
        // The list drops down over the line, newest first, the one before
        // the current text focused.
        EXPECT_EQ(term.Text(lineAt.x - 1, lineAt.y - 1, 2), "╔═");
        EXPECT_EQ(term.Text(lineAt.x, lineAt.y, 9), " C:\\FOTOS");
        EXPECT_EQ(term.Text(lineAt.x, lineAt.y + 1, 9), " A:\\     ");
        EXPECT_EQ(term.Attr(lineAt.x + 1, lineAt.y + 1), other.dialog->Colors().listFocused);
      })
      .Key("Enter")
      .Checkpoint([&] {
        EXPECT_EQ(other.line->data, "A:\\");
        EXPECT_EQ(other.line->selEnd, 3);  // all selected, ready to be typed over
      })
      .Key("Esc");
  Run(*other.dialog);

  // Another id has its own list.
  THistoryDialog files(102);
  term.Key("Down").Checkpoint([&] { EXPECT_EQ(tv::HistoryStore().Count(102), 0); }).Key("Esc").Key("Esc");
  Run(*files.dialog);
  EXPECT_EQ(files.line->data, "");
}

TEST_F(ControlsHistory, IconClickOpensAndEscLeavesTheLineAlone) {
  tv::HistoryStore().Add(101, "C:\\");
  tv::HistoryStore().Add(101, "C:\\BILDER\\URLAUB\\1995\\SOMMER");  // longer than the line allows
  THistoryDialog d(101, 8);
  Show(*d.dialog);
  const tv::TPoint icon = At(*d.history, 1, 0);
  term.Checkpoint([&] { EXPECT_EQ(term.Text(icon.x - 1, icon.y, 3), "▐↓▌"); })
      .Click(icon.x, icon.y)
      .Checkpoint([&] { EXPECT_NE(dynamic_cast<tv::THistoryWindow*>(d.dialog->Children().back()), nullptr); })
      .Key("Esc")
      .Checkpoint([&] { EXPECT_EQ(d.line->data, ""); })
      .Click(icon.x, icon.y)
      .Click(0, 20)  // outside the list: it closes
      .Checkpoint([&] {
        EXPECT_EQ(d.dialog->current, d.line);
        EXPECT_EQ(dynamic_cast<tv::THistoryWindow*>(d.dialog->Children().back()), nullptr);
      })
      .Click(icon.x, icon.y)
      .Key("Up")
      .Key("Enter")
      .Key("Enter");
  EXPECT_EQ(Run(*d.dialog), tv::cmOK);
  EXPECT_EQ(d.line->data, "C:\\BILDE");  // cut to the line's maximum
}

}  // namespace
