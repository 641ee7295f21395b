// Controls inside a running dialog: default button and its grabbing, hot
// letters of buttons and labels, Enter on a list box, mouse on buttons,
// lists and scroll bars, unselectable input lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls_app.h"
#include "tv/button.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/listbox.h"
#include "tv/scrollbar.h"

namespace {

using tv::TRect;

// A dialog like the record dialog with its two buttons.
struct TRecordLike {
  // Tab follows the order of insertion: name, directory, OK, cancel; the labels are passed over.
  // The raw pointers are for checks while the dialog lives.
  TRecordLike() : dialog(new tv::TDialog(TRect(10, 3, 70, 19), "Datensatz")) {
    name = new tv::TInputLine(TRect(20, 2, 34, 3), 12);
    dialog->Insert(name);
    nameLabel = new tv::TLabel(TRect(4, 2, 18, 3), "~N~ame:", name);
    dialog->Insert(nameLabel);
    dir = new tv::TInputLine(TRect(20, 3, 55, 4), 65);
    dialog->Insert(dir);
    dirLabel = new tv::TLabel(TRect(4, 3, 18, 4), "~V~erzeichnis:", dir);
    dialog->Insert(dirLabel);
    ok = new tv::TButton(TRect(10, 13, 25, 15), "~O~K", tv::cmOK, tv::bfDefault);
    dialog->Insert(ok);
    cancel = new tv::TButton(TRect(35, 13, 50, 15), "Abbruc~h~", tv::cmCancel, tv::bfNormal);
    dialog->Insert(cancel);
    // Tests count their Tab presses from the name line, so it must have the focus before the
    // dialog runs.
    name->Focus();
  }
  std::unique_ptr<tv::TDialog> dialog;
  tv::TInputLine* name;
  tv::TInputLine* dir;
  tv::TLabel* nameLabel;
  tv::TLabel* dirLabel;
  tv::TButton* ok;
  tv::TButton* cancel;
};

class ControlsDialog : public tvtest::ControlsApp {};

TEST_F(ControlsDialog, EnterPressesTheDefaultButton) {
  TRecordLike r;
  term.Type("FOTO.GIF").Key("Enter");
  EXPECT_EQ(Run(*r.dialog), tv::cmOK);
  EXPECT_EQ(r.name->data, "FOTO.GIF");
}

TEST_F(ControlsDialog, ButtonLooksDefaultFocusedAndNormal) {
  TRecordLike r;
  const tv::TWindowColors& c = r.dialog->Colors();
  // Cell 3 of the face lies clear of the hot letter, so its attribute is the button's own colour.
  auto face = [&](tv::TButton* b) { tv::TPoint p = At(*b, 3, 0); return term.Attr(p.x, p.y); };
  // Positions are worked out inside the checkpoint, because the dialog gets onto the desktop only
  // when Run() starts.
  term.Checkpoint([&] {
        tv::TPoint p = At(*r.ok, 0, 0);
        // Face from its second cell, shadow at the right and below.
        EXPECT_EQ(term.Text(p.x, p.y, 15), "      OK      ▄");
        EXPECT_EQ(term.Text(p.x, p.y + 1, 15), "  ▀▀▀▀▀▀▀▀▀▀▀▀▀");
        // The 15 cells hold the centred "OK" with its hot 'O' at cell 6; cell 14 is the shadow.
        EXPECT_EQ(term.Attr(p.x + 6, p.y), c.buttonHot);
        EXPECT_EQ(face(r.ok), c.buttonDefault);
        EXPECT_EQ(face(r.cancel), c.buttonNormal);
        EXPECT_EQ(term.Attr(p.x + 14, p.y), c.buttonShadow);
      })
      .Key("Tab").Key("Tab").Key("Tab")  // to the cancel button: it takes the default role
      .Checkpoint([&] {
        // From the name line, three Tabs pass the directory line and OK. A focused button takes
        // the default role, so OK must lose its default colour while the cancel button has the
        // focus.
        EXPECT_EQ(r.dialog->current, r.cancel);
        EXPECT_EQ(face(r.cancel), c.buttonSelected);
        EXPECT_EQ(face(r.ok), c.buttonNormal);
        EXPECT_TRUE(r.cancel->amDefault);
        EXPECT_FALSE(r.ok->amDefault);
      })
      .Key("Shift-Tab")  // to OK itself
      .Checkpoint([&] {
        // OK now has the focus as well as the default role, and the focused colour wins.
        EXPECT_EQ(face(r.ok), c.buttonSelected);
        EXPECT_TRUE(r.ok->amDefault);
        EXPECT_FALSE(r.cancel->amDefault);
      })
      .Key("Tab").Key("Tab")  // back to the name line: OK is the default again
      .Checkpoint([&] { EXPECT_EQ(face(r.ok), c.buttonDefault); })
      .Key("Esc");
  EXPECT_EQ(Run(*r.dialog), tv::cmCancel);
}

TEST_F(ControlsDialog, EnterOnAFocusedButtonPressesThatButton) {
  TRecordLike r;
  // Inserted last, this button is the one that Shift-Tab reaches from the name line by wrapping
  // round to the end.
  auto* yes = new tv::TButton(TRect(2, 10, 12, 12), "~J~a", tv::cmYes, tv::bfNormal);
  r.dialog->Insert(yes);
  r.name->Focus();
  term.Key("Shift-Tab").Key("Enter");
  EXPECT_EQ(Run(*r.dialog), tv::cmYes);
  // The first run left the focus on the button, so it goes back to the name line before the same
  // path is tried with the space bar.
  r.name->Focus();
  term.Key("Shift-Tab").Key("Space");
  EXPECT_EQ(Run(*r.dialog), tv::cmYes);
}

TEST_F(ControlsDialog, HotLetters) {
  // Each case gives the keys, the command that must end the dialog and the text the name line must
  // then hold. An empty text shows that the hot letter was not typed as well.
  struct TCase {
    std::vector<const char*> keys;
    uint16_t result;
    const char* name;
  } cases[] = {
      {{"Alt-H"}, tv::cmCancel, ""},
      {{"Alt-O"}, tv::cmOK, ""},
      {{"h", "Esc"}, tv::cmCancel, "h"},  // typed into the name line
      // The bare letter presses a button when no input line has the focus.
      {{"Tab", "Tab", "h"}, tv::cmCancel, ""},
  };
  for (const TCase& c : cases) {
    // A new dialog for each case, so that neither text nor focus is carried over to the next.
    TRecordLike r;
    for (const char* k : c.keys) term.Key(k);
    EXPECT_EQ(Run(*r.dialog), c.result) << c.keys.front();
    EXPECT_EQ(r.name->data, c.name) << c.keys.front();
  }
}

TEST_F(ControlsDialog, LabelHotKeyFocusesItsLinkAndLightsUp) {
  TRecordLike r;
  // The click below needs its position while the script is being written, so the dialog must
  // already be on the desktop.
  Show(*r.dialog);
  const tv::TWindowColors& c = r.dialog->Colors();
  // Reads cell 2 of the label, behind the leading blank and the hot letter, whose colour differs
  // from that of the rest.
  auto labelAttr = [&](tv::TLabel* l) { tv::TPoint p = At(*l, 1, 0); return term.Attr(p.x + 1, p.y); };
  term.Checkpoint([&] {
        EXPECT_EQ(labelAttr(r.nameLabel), c.labelSelected);
        EXPECT_EQ(labelAttr(r.dirLabel), c.labelNormal);
        tv::TPoint p = At(*r.dirLabel, 0, 0);
        EXPECT_EQ(term.Text(p.x, p.y, 14), " Verzeichnis: ");
        EXPECT_EQ(term.Attr(p.x + 1, p.y), c.labelHot);
      })
      .Key("Alt-V")
      .Checkpoint([&] {
        EXPECT_EQ(r.dialog->current, r.dir);
        EXPECT_EQ(labelAttr(r.nameLabel), c.labelNormal);
        EXPECT_EQ(labelAttr(r.dirLabel), c.labelSelected);
      })
      .Type("n")  // typed into the line, not the name label's hot letter
      .Checkpoint([&] { EXPECT_EQ(r.dialog->current, r.dir); })
      .Click(At(*r.nameLabel, 3, 0).x, At(*r.nameLabel, 3, 0).y)
      .Checkpoint([&] { EXPECT_EQ(r.dialog->current, r.name); })
      .Key("Esc");
  // The end command does not matter here; the text shows that "n" went into the directory line and
  // did not move the focus.
  Run(*r.dialog);
  EXPECT_EQ(r.dir->data, "n");
}

TEST_F(ControlsDialog, UnselectableInputLineIsSkipped) {
  TRecordLike r;
  // Without this flag, Tab goes from the name line straight to OK, and the label's Alt-V must not
  // move the focus to the line either. Its text can still be set by the program.
  r.dir->options &= static_cast<uint16_t>(~tv::ofSelectable);
  r.dir->SetText("C:\\BILDER\\");
  term.Key("Tab")
      .Checkpoint([&] { EXPECT_EQ(r.dialog->current, r.ok); })
      .Key("Alt-V")
      .Checkpoint([&] { EXPECT_EQ(r.dialog->current, r.ok); })
      .Key("Esc");
  Run(*r.dialog);
  EXPECT_EQ(r.dir->data, "C:\\BILDER\\");
}

TEST_F(ControlsDialog, MouseOnButtons) {
  TRecordLike r;
  Show(*r.dialog);
  tv::TPoint face = At(*r.ok, 5, 0);
  // The lower right corner of the button's bounds is shadow, not face. If a click there pressed
  // the button, the first run would end early and leave the face click to end the second run with
  // cmOK.
  tv::TPoint shadow = At(*r.ok, 14, 1);
  term.Click(shadow.x, shadow.y).Click(face.x, face.y);
  EXPECT_EQ(Run(*r.dialog), tv::cmOK);
  // Pressed, moved off and let go: nothing.
  term.MouseDown(face.x, face.y).MouseMove(face.x, face.y + 5).MouseUp(face.x, face.y + 5).Key("Esc");
  EXPECT_EQ(Run(*r.dialog), tv::cmCancel);
}

// The database window's list: default button, scroll bar, two columns.
struct TDatabaseLike {
  // The list is 11 rows high with two columns, so the second column starts at item 11 and a step
  // to the right adds 11. The bar, also 11 cells high, has its arrows in cells 0 and 10 and its
  // track between them.
  TDatabaseLike() : dialog(new tv::TDialog(TRect(10, 2, 70, 20), "Datenbank")) {
    show = new tv::TButton(TRect(39, 3, 57, 5), "An~z~eigen", tv::cmOK, tv::bfDefault);
    dialog->Insert(show);
    dialog->Insert(new tv::TButton(TRect(39, 6, 57, 8), "~I~nformation", tv::cmYes, tv::bfNormal));
    bar = new tv::TScrollBar(TRect(34, 3, 35, 14));
    dialog->Insert(bar);
    list = new tv::TListBox(TRect(5, 3, 34, 14), 2, bar);
    dialog->Insert(list);
    dialog->Insert(new tv::TLabel(TRect(5, 2, 15, 3), "Da~t~eien", list));
    for (int i = 0; i < 40; ++i) {
      // The leading zero makes the sorted order equal the number: BILD09 comes before BILD10, so
      // the item at index i is the one numbered i.
      std::string line = "BILD" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".GIF";
      line.resize(13, ' ');
      lines.Insert(line + '\x01' + static_cast<char>(i));
    }
    list->NewList(&lines);
    list->Focus();
  }
  // Declared before the dialog and so destroyed after it, because the list is given this
  // collection's address.
  tv::TStringCollection lines{1000, 1000, true};
  std::unique_ptr<tv::TDialog> dialog;
  tv::TButton* show;
  tv::TScrollBar* bar;
  tv::TListBox* list;
};

TEST_F(ControlsDialog, EnterOnTheListPressesTheDefaultButton) {
  TDatabaseLike d;
  term.Key("Down").Key("Right").Key("Enter");
  EXPECT_EQ(Run(*d.dialog), tv::cmOK);
  // Down goes from item 0 to 1, and Right adds a column of 11, which makes 12.
  EXPECT_EQ(d.list->focused, 12);
}

// A dialog that uses the chosen item itself.
class TChoosingDialog : public tv::TDialog {
 public:
  using tv::TDialog::TDialog;
  // The base class sees the event first. Clearing the broadcast marks the item as taken, which
  // keeps the list from pressing the default button.
  void HandleEvent(tv::TEvent& event) override {
    tv::TDialog::HandleEvent(event);
    if (event.what == tv::evBroadcast && event.message.command == tv::cmListItemSelected) {
      ++chosen;
      ClearEvent(event);
    }
  }
  int chosen = 0;
};

TEST_F(ControlsDialog, AnOwnerThatTakesTheItemKeepsEnter) {
  TChoosingDialog dialog(TRect(0, 0, 40, 14), "Wahl");
  auto* list = new tv::TListBox(TRect(2, 2, 20, 10), 1, nullptr);
  dialog.Insert(list);
  dialog.Insert(new tv::TButton(TRect(22, 2, 32, 4), "O~K~", tv::cmOK, tv::bfDefault));
  tv::TStringCollection items(10, 10);
  items.Insert("A");
  items.Insert("B");
  list->NewList(&items);
  list->Focus();
  Show(dialog);
  term.Key("Enter").Key("Space").DoubleClick(At(*list, 1, 1).x, At(*list, 1, 1).y).Key("Esc");
  // The dialog must last until Esc: had Enter, Space or the double click pressed the default
  // button, the result would be cmOK.
  EXPECT_EQ(Run(dialog), tv::cmCancel);
  // One each for Enter, Space and the double click, which also moves the focus to the second item.
  EXPECT_EQ(dialog.chosen, 3);
  EXPECT_EQ(list->focused, 1);
}

TEST_F(ControlsDialog, MouseSelectsInTheListAndScrollBar) {
  TDatabaseLike d;
  Show(*d.dialog);
  tv::TPoint secondColumn = At(*d.list, 17, 4);  // item 11 + 4
  tv::TPoint down = At(*d.bar, 0, 10);
  // Cell 8 lies in the track below the thumb when it is clicked, with the value at 26 of 39, so it
  // moves by a page and does not drag.
  tv::TPoint page = At(*d.bar, 0, 8);
  tv::TPoint up = At(*d.bar, 0, 0);
  term.Click(secondColumn.x, secondColumn.y)
      .Checkpoint([&] {
        EXPECT_EQ(d.list->focused, 15);
        EXPECT_EQ(d.bar->value, 15);
        // The focused line is highlighted where it stands.
        EXPECT_EQ(term.Attr(secondColumn.x, secondColumn.y), d.dialog->Colors().listFocused);
      })
      .Click(down.x, down.y)  // one column on
      .Checkpoint([&] {
        // 15 plus a column of 11 is 26, which lies in the third column (items 22 to 32). The list
        // scrolls by one column to show it, so its top item becomes 11.
        EXPECT_EQ(d.list->focused, 26);
        EXPECT_EQ(d.list->topItem, 11);
      })
      .Click(page.x, page.y)  // a page on, kept inside the list
      .Checkpoint([&] { EXPECT_EQ(d.list->focused, 39); })
      .Click(up.x, up.y)
      .Checkpoint([&] { EXPECT_EQ(d.list->focused, 28); })
      .Wheel(secondColumn.x, secondColumn.y, tv::mwDown)
      .Checkpoint([&] { EXPECT_EQ(d.list->focused, 29); })
      .Key("Esc");
  Run(*d.dialog);
}

TEST_F(ControlsDialog, DraggingTheThumb) {
  TDatabaseLike d;
  Show(*d.dialog);
  // At value 0 the thumb stands in cell 1, right under the upper arrow. Cell 9 is the last of the
  // track, so dragging the thumb there must give the highest value, 39, and the list must follow.
  tv::TPoint thumb = At(*d.bar, 0, 1);
  tv::TPoint bottom = At(*d.bar, 0, 9);
  term.MouseDown(thumb.x, thumb.y)
      .MouseMove(bottom.x, bottom.y)
      .MouseUp(bottom.x, bottom.y)
      .Checkpoint([&] {
        EXPECT_EQ(d.bar->value, 39);
        EXPECT_EQ(d.list->focused, 39);
      })
      .Key("Esc");
  Run(*d.dialog);
}

}  // namespace
