// The framework core on the virtual terminal: look, focus, dialogs, windows,
// the event loop, repaint policy, screen size, suspending.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core_app.h"
#include "tv/button.h"
#include "tv/checkboxes.h"
#include "tv/datarec.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/inputline.h"
#include "tv/statictext.h"
#include "tv/window.h"

using namespace tv;
using tvtest::TTestApp;

namespace {

// A selectable view that shows its caret at (1,0) while focused.
class TFocusable : public TView {
 public:
  // ofSelectable lets the view become current; without it the view would be passed over like
  // static text, and the tab order and caret tests would have nothing to focus.
  explicit TFocusable(const TRect& r) : TView(r) {
    options |= ofSelectable;
    SetCursor(1, 0);
    ShowCursor();
  }
};

// Gives a script a way to send a command without a key or menu item for it. Only the event type
// and the command number are set, so it suits commands that need no further data.
TEvent CommandEvent(uint16_t command) {
  TEvent e;
  e.what = evCommand;
  e.message.command = command;
  return e;
}

// The driver is declared before the program that refers to it, so it is built first and destroyed
// last. Each test gets a fresh pair, also where it uses nothing but the static TProgram::deskTop.
struct Core : ::testing::Test {
  TVirtualDriver term;
  TTestApp app{term};
};

// The views put together at the start (desktop, status line, menu bar and
// a window the program opens) reach the terminal as one whole frame, not
// one frame each as they are inserted.
TEST(CoreStart, TheFirstScreenIsOneWholeFrame) {
  TVirtualDriver term;
  term.VirtualClock().Advance(1000);  // long past any flush interval
  TTestApp app{term};
  TProgram::deskTop->Insert(new TDialog(TRect(20, 6, 60, 11), "Meldung"));
  TProgram::deskTop->Redraw();
  EXPECT_EQ(term.UpdateCount(), 0u);
  uint64_t updates = 0;
  std::string statusLine;
  term.Wait(10)
      .Checkpoint([&] {
        updates = term.UpdateCount();
        statusLine = term.Line(24);
      })
      .Key("Alt-X");
  app.Run();
  EXPECT_EQ(updates, 1u);
  EXPECT_EQ(statusLine, " Alt-X Exit  F2 Schließen  F3 Laden");
}

TEST_F(Core, StartScreenHasTheClassicLook) {
  app.Flush();
  EXPECT_EQ(term.Line(0), "  ≡  Datei  Datenbank  Fenster");
  // The high digit of an attribute is the background and the low one the foreground: 0x70 is black
  // on light grey, and 0x74 changes the text alone to red.
  EXPECT_EQ(term.Attr(0, 0), 0x70);
  EXPECT_EQ(term.Attr(2, 0), 0x74);  // hot letters red
  EXPECT_EQ(term.Attr(5, 0), 0x74);
  EXPECT_EQ(term.Attr(6, 0), 0x70);
  // The rows are the first, a middle and the last one of the desktop, which lies between the menu
  // in row 0 and the status line in row 24. 0xB0 is the light shade character of CP437.
  for (int y : {1, 12, 23}) {
    EXPECT_EQ(term.Char(0, y), 0xB0);
    EXPECT_EQ(term.Attr(79, y), 0x71);
  }
  // The invisible F10 item takes no room.
  EXPECT_EQ(term.Line(24), " Alt-X Exit  F2 Schließen  F3 Laden");
  // Column 1 is the A of the key name Alt-X, which is red as a whole; column 7 is the E of its
  // label.
  EXPECT_EQ(term.Attr(1, 24), 0x74);
  EXPECT_EQ(term.Attr(7, 24), 0x70);
  EXPECT_FALSE(term.CursorVisible());
}

TEST_F(Core, WindowsHaveFrameTitleIconsAndShadow) {
  // Right and bottom edges are exclusive: the dialog covers columns 10 to 39 and desktop rows 2 to
  // 9. The menu takes screen row 0, so these are screen rows 3 to 10.
  auto* first = new TDialog(TRect(10, 2, 40, 10), "Test");
  TProgram::deskTop->Insert(first);
  app.Flush();
  // Desktop-relative (10,2) is screen (10,3).
  EXPECT_EQ(term.Text(10, 3, 30), "╔═[■]═══════ Test ═══════════╗");
  EXPECT_EQ(term.Attr(10, 3), 0x7F);
  EXPECT_EQ(term.Attr(13, 3), 0x7A);  // the ■ of the close icon
  EXPECT_EQ(term.Text(10, 10, 30), "╚════════════════════════════╝");
  EXPECT_EQ(term.Attr(11, 4), 0x7F);   // grey interior
  // The shadow is two columns wide, here 40 and 41, and one row high, here row 11. It is shifted
  // against the window, which leaves the cells beside the first row and below the first two
  // columns with the desktop colour 0x71.
  EXPECT_EQ(term.Attr(40, 4), 0x08);   // shadow right, from the second row
  EXPECT_EQ(term.Attr(41, 10), 0x08);
  EXPECT_EQ(term.Attr(40, 3), 0x71);   // not beside the first row
  EXPECT_EQ(term.Attr(12, 11), 0x08);  // shadow below, from the third column
  EXPECT_EQ(term.Attr(11, 11), 0x71);
  EXPECT_EQ(term.Char(12, 11), 0xB0);  // the character stays

  auto* second = new TWindow(TRect(30, 5, 60, 15), "Blau", 2);
  // Inserting a selectable window makes it current, so the first dialog has to be redrawn in its
  // passive look although nothing touched it directly.
  TProgram::deskTop->Insert(second);
  app.Flush();
  EXPECT_EQ(TProgram::deskTop->current, second);
  EXPECT_EQ(term.Text(10, 3, 6), "┌─────");  // passive: single line, no icon
  EXPECT_EQ(term.Attr(10, 3), 0x70);
  EXPECT_EQ(term.Text(30, 6, 5), "╔═[■]");
  EXPECT_EQ(term.Attr(30, 6), 0x1F);
  // The window ends at column 59, so these seven cells are the right end of its title row: the
  // window number, the zoom icon and the corner.
  EXPECT_EQ(term.Text(53, 6, 7), "2═[↑]═╗");
}

TEST_F(Core, TabOrderIsInsertionOrderAndSkipsUnselectableViews) {
  // The dialog lives on the stack and is lent to the desktop for the time of ExecView, while its
  // controls are allocated and handed over by Insert.
  TDialog dialog(TRect(0, 0, 40, 12), "");
  auto* a = new TFocusable(TRect(2, 2, 10, 3));
  auto* text = new TStaticText(TRect(2, 3, 10, 4), "text");
  auto* b = new TFocusable(TRect(2, 4, 10, 5));
  auto* hidden = new TFocusable(TRect(2, 5, 10, 6));
  auto* c = new TFocusable(TRect(2, 6, 10, 7));
  for (TView* v : std::initializer_list<TView*>{a, text, b, hidden, c}) dialog.Insert(v);
  hidden->Hide();
  // This is also the starting point of the run: the first Tab goes from the last view round to the
  // first.
  EXPECT_EQ(dialog.current, c);  // the last selectable view inserted
  std::vector<TView*> seen;
  auto note = [&] { seen.push_back(dialog.current); };
  // The script is queued before ExecView because that call blocks until the dialog ends; without
  // the Esc it would not end. From c the steps are a, b past the static text, c past the hidden
  // view, then back to b and a.
  term.Key("Tab").Checkpoint(note).Key("Tab").Checkpoint(note).Key("Tab").Checkpoint(note)
      .Key("Shift-Tab").Checkpoint(note).Key("Shift-Tab").Checkpoint(note).Key("Esc");
  EXPECT_EQ(TProgram::deskTop->ExecView(&dialog), cmCancel);
  EXPECT_EQ(seen, (std::vector<TView*>{a, b, c, b, a}));
  EXPECT_EQ(dialog.owner, nullptr);  // ExecView took it out again
}

TEST_F(Core, CaretFollowsTheFocusedViewAndHidesWhenCovered) {
  auto* window = new TDialog(TRect(10, 2, 40, 10), "");
  auto* view = new TFocusable(TRect(4, 3, 12, 4));
  window->Insert(view);
  TProgram::deskTop->Insert(window);
  app.Flush();
  EXPECT_TRUE(term.CursorVisible());
  // The offsets add up: the window is at screen (10,3), the view at (4,3) inside it and the caret
  // at (1,0) inside the view, which gives (15,6).
  EXPECT_EQ(term.Cursor(), (TPoint{15, 6}));
  // A view in front that takes no focus still hides the caret under it.
  TProgram::deskTop->Insert(new TView(TRect(0, 0, 30, 10)));
  // The plain view covers screen columns 0 to 29 and rows 1 to 10, so the caret cell lies under
  // it.
  app.Flush();
  EXPECT_EQ(TProgram::deskTop->current, window);
  EXPECT_FALSE(term.CursorVisible());
}

// Dialog keys: Enter presses the default button, Esc cancels, a hot letter
// works with Alt anywhere and bare unless an input line has the focus.
TEST_F(Core, DialogKeysEndWithTheRightCommand) {
  // The typed field is what the input line must hold at the end; it shows whether a letter was
  // taken as text or as a hot letter.
  struct Case {
    bool focusInput;
    std::vector<std::string> keys;
    uint16_t result;
    std::string typed;
  } cases[] = {
      {true, {"Enter"}, cmOK, ""},
      {true, {"Esc"}, cmCancel, ""},
      {true, {"Alt-N"}, cmNo, ""},
      {true, {"n", "Enter"}, cmOK, "n"},
      {false, {"n"}, cmNo, ""},
      {false, {"k"}, cmOK, ""},
      {true, {"Tab", "Tab", "Enter"}, cmNo, ""},  // a focused button stands in for the default
  };
  for (const Case& c : cases) {
    TDialog dialog(TRect(10, 3, 50, 12), "Frage");
    auto* input = new TInputLine(TRect(3, 2, 20, 3), 10);
    dialog.Insert(input);
    dialog.Insert(new TButton(TRect(3, 5, 13, 7), "O~K~", cmOK, bfDefault));
    dialog.Insert(new TButton(TRect(15, 5, 25, 7), "~N~ein", cmNo, bfNormal));
    // Without this the button inserted last is current, and a bare n or k then works as a hot
    // letter instead of being typed.
    if (c.focusInput) input->Select();
    for (const std::string& k : c.keys) term.Key(k);
    EXPECT_EQ(TProgram::deskTop->ExecView(&dialog), c.result) << c.keys.front();
    // GetData gets a bare address and cannot check the size, so the string must have the same
    // limit of 10 as the input line.
    TPString<10> data;
    input->GetData(&data);
    EXPECT_EQ(data.Str(), c.typed) << c.keys.front();
    // An empty script proves that the dialog ended on the last key of the case and not on an
    // earlier one.
    EXPECT_EQ(term.Pending(), 0u);
  }
}

TEST_F(Core, NestedModalLoopsReturnInOrder) {
  TDialog outer(TRect(0, 0, 40, 12), "Außen"_cp);
  outer.Insert(new TButton(TRect(2, 2, 12, 4), "O~K~", cmOK, bfDefault));
  TDialog inner(TRect(5, 3, 35, 10), "Innen");
  inner.Insert(new TButton(TRect(2, 2, 12, 4), "~J~a", cmYes, bfDefault));
  uint16_t innerResult = 0;
  // The checkpoint runs inside the loop of the outer dialog and starts a second loop, which reads
  // on in the same script. Alt-J therefore ends the inner dialog, and the Enter after it is left
  // for the default button of the outer one.
  term.Checkpoint([&] { innerResult = TProgram::deskTop->ExecView(&inner); })
      .Key("Alt-J").Key("Enter");
  EXPECT_EQ(TProgram::deskTop->ExecView(&outer), cmOK);
  EXPECT_EQ(innerResult, cmYes);
}

TEST_F(Core, CloseIconOfAModalDialogCancelsIt) {
  TDialog dialog(TRect(10, 3, 50, 12), "Modal");
  dialog.Insert(new TButton(TRect(3, 5, 13, 7), "O~K~", cmOK, bfDefault));
  // Column 13 is the middle cell of the icon: the frame starts at column 10 and the icon fills its
  // columns 2 to 4.
  term.Click(13, 4);  // "[■]" of the frame, desktop row 3 = screen row 4
  EXPECT_EQ(TProgram::deskTop->ExecView(&dialog), cmCancel);
  dialog.flags &= static_cast<uint8_t>(~wfClose);  // without the icon the click does nothing
  term.Click(13, 4).Key("Enter");
  // Had the click still closed the dialog, the result would be cmCancel and the Enter would be
  // left over in the script.
  EXPECT_EQ(TProgram::deskTop->ExecView(&dialog), cmOK);
}

TEST_F(Core, DataRecordsGoToTheControlsInInsertionOrder) {
#pragma pack(push, 1)
  // The record is a byte image of the controls' data laid end to end. Without pack(1) the compiler
  // may pad before the 16-bit field, and the later fields would be read from the wrong place.
  struct TRecord {
    TPString<10> name;
    uint16_t flags;
    TPString<5> box;
  };
#pragma pack(pop)
  TDialog dialog(TRect(0, 0, 40, 12), "");
  dialog.Insert(new TInputLine(TRect(2, 2, 14, 3), 10));
  dialog.Insert(new TStaticText(TRect(2, 3, 14, 4), "x"));
  dialog.Insert(new TCheckBoxes(TRect(2, 4, 20, 6), {"~A~", "~B~"}));
  dialog.Insert(new TInputLine(TRect(2, 7, 9, 8), 5));
  // Static text adds nothing, so four controls give three fields. The test stops here on a
  // mismatch, because SetData and GetData would run past the record.
  ASSERT_EQ(dialog.DataSize(), sizeof(TRecord));
  TRecord in{}, out{};
  in.name = "Bild";
  // Each box has one bit, the first box bit 0, so 2 checks the second box alone.
  in.flags = 2;
  in.box = "K1";
  dialog.SetData(&in);
  dialog.GetData(&out);
  EXPECT_EQ(out.name.Str(), "Bild");
  const uint16_t flags = out.flags;  // a packed field: no reference to it
  EXPECT_EQ(flags, 2);
  EXPECT_EQ(out.box.Str(), "K1");
}

TEST_F(Core, WindowCommandsCloseZoomMoveResizeAndCycle) {
  auto* a = new TWindow(TRect(0, 0, 20, 8), "A", 1);
  auto* b = new TWindow(TRect(5, 5, 25, 13), "B", 2);
  auto* c = new TDialog(TRect(10, 2, 40, 10), "C");
  for (TWindow* w : std::initializer_list<TWindow*>{a, b, c}) TProgram::deskTop->Insert(w);
  ASSERT_EQ(TProgram::deskTop->current, c);

  // The bounds are copied while the script runs and compared after Run, when the windows have
  // already changed further or are gone.
  TRect seen[6];
  // In resize mode plain arrows move the window and Shift with an arrow changes its size, one cell
  // per key. Enter keeps the result and Esc restores the bounds from before the command.
  term.Event(CommandEvent(cmResize)).Key("Right").Key("Right").Key("Down").Key("Enter")
      .Checkpoint([&] { seen[0] = c->GetBounds(); })
      .Event(CommandEvent(cmResize)).Key("Left").Key("Esc")
      .Checkpoint([&] { seen[1] = c->GetBounds(); })
      .Event(CommandEvent(cmNext))
      .Checkpoint([&] { seen[2] = TProgram::deskTop->current->GetBounds(); })
      .Event(CommandEvent(cmResize)).Key("Shift-Right").Key("Shift-Down").Key("Enter")
      .Checkpoint([&] { seen[3] = a->GetBounds(); })
      .Event(CommandEvent(cmZoom))
      .Checkpoint([&] { seen[4] = a->GetBounds(); })
      .Event(CommandEvent(cmZoom))
      .Checkpoint([&] { seen[5] = a->GetBounds(); })
      .Event(CommandEvent(cmClose))
      .Key("Alt-X");
  app.Run();
  // Two steps right and one down turn (10,2,40,10) into (12,3,42,11).
  EXPECT_EQ(seen[0], TRect(12, 3, 42, 11));
  EXPECT_EQ(seen[1], TRect(12, 3, 42, 11));  // Esc puts it back
  // The three windows have different bounds, so these identify the first one.
  EXPECT_EQ(seen[2], TRect(0, 0, 20, 8));    // cmNext: the lowest window comes up
  EXPECT_EQ(seen[3], TRect(0, 0, 21, 9));
  // Zooming fills the desktop: 80 columns and 23 rows, the 25 of the screen less menu and status
  // line.
  EXPECT_EQ(seen[4], TRect(0, 0, 80, 23));
  // The second zoom restores the size last set by hand, not the one the window was created with.
  EXPECT_EQ(seen[5], TRect(0, 0, 21, 9));
  // The pointer is merely compared here; after the close it must not be followed.
  EXPECT_FALSE(TProgram::deskTop->Contains(a));  // closed
  EXPECT_EQ(TProgram::deskTop->current, c);      // the one on top now
}

TEST_F(Core, MouseMovesAndResizesAndClosesWindows) {
  auto* w = new TWindow(TRect(10, 2, 40, 10), "Maus", 0);
  TProgram::deskTop->Insert(w);
  TRect moved, grown;
  // The title line is screen row 3; drag it 5 right and 2 down.
  term.MouseDown(20, 3).MouseMove(25, 5).MouseUp(25, 5)
      .Checkpoint([&] { moved = w->GetBounds(); })
      // The lower right corner is now at screen (44, 12).
      .MouseDown(44, 12).MouseMove(49, 14).MouseUp(49, 14)
      .Checkpoint([&] { grown = w->GetBounds(); })
      .Click(17, 5)  // the close icon "[■]" at columns 2..4 of the frame
      .Key("Alt-X");
  app.Run();
  EXPECT_EQ(moved, TRect(15, 4, 45, 12));
  // The right and bottom edges alone move, by 5 and 2: 45 becomes 50 and 12 becomes 14, while the
  // upper left corner stays where the first drag put it.
  EXPECT_EQ(grown, TRect(15, 4, 50, 14));
  EXPECT_FALSE(TProgram::deskTop->Contains(w));
}

TEST_F(Core, ClickSelectsAWindowAndBringsItToTheTop) {
  auto* a = new TWindow(TRect(0, 0, 30, 10), "A", 0);
  auto* b = new TWindow(TRect(20, 5, 50, 15), "B", 0);
  TProgram::deskTop->Insert(a);
  TProgram::deskTop->Insert(b);
  TView* top = nullptr;
  // The click hits the first window outside the overlap, which starts at column 20. The children
  // are kept from bottom to top, so back() is the window in front.
  term.Click(5, 5).Checkpoint([&] { top = TProgram::deskTop->Children().back(); }).Key("Alt-X");
  app.Run();
  EXPECT_EQ(top, a);
  EXPECT_EQ(TProgram::deskTop->current, a);
}

TEST_F(Core, ScreenSizeChangesKeepTheProgramWorking) {
  auto* w = new TDialog(TRect(10, 2, 70, 20), "Datenbank");
  TProgram::deskTop->Insert(w);
  std::string small0, small9, big24;
  TRect desk, win;
  // This dialog is run at 80 by 25 and then has the screen shrunk under it, which tests that a
  // nested loop handles a size change too.
  TDialog modal(TRect(20, 5, 60, 14), "Modal");
  modal.Insert(new TButton(TRect(2, 5, 12, 7), "O~K~", cmOK, bfDefault));
  uint16_t modalResult = 0;
  // The script goes through a small screen, one too low for menu, desktop and status line
  // together, and one with no cells at all, then back to full size, where the display must be
  // complete again.
  term.Resize(40, 10)
      .Checkpoint([&] {
        small0 = term.Line(0);
        small9 = term.Line(9);
        desk = TProgram::deskTop->GetBounds();
        win = w->GetBounds();
      })
      .Resize(3, 1)
      .Resize(0, 0)
      .Resize(80, 25)
      .Checkpoint([&] {
        big24 = term.Line(24);
        modalResult = TProgram::deskTop->ExecView(&modal);
      })
      .Resize(50, 12)
      .Checkpoint([&] { EXPECT_EQ(term.Line(11), " Alt-X Exit  F2 Schließen  F3 Laden"); })
      .Key("Enter")
      .Key("Alt-X");
  app.Run();
  EXPECT_EQ(small0, "  ≡  Datei  Datenbank  Fenster");
  EXPECT_EQ(small9, " Alt-X Exit  F2 Schließen  F3 Laden");
  // Row 0 belongs to the menu and row 9 to the status line, which leaves rows 1 to 8.
  EXPECT_EQ(desk, TRect(0, 1, 40, 9));
  EXPECT_EQ(win, TRect(10, 2, 70, 20));  // windows keep their place
  EXPECT_EQ(big24, " Alt-X Exit  F2 Schließen  F3 Laden");
  EXPECT_EQ(modalResult, cmOK);
  EXPECT_EQ(TProgram::deskTop->GetBounds(), TRect(0, 1, 50, 11));
  EXPECT_EQ(TProgram::statusLine->GetBounds(), TRect(0, 11, 50, 12));
}

TEST_F(Core, IdleRunsWhileWaitingAndModalLoopsToo) {
  TDialog dialog(TRect(0, 0, 40, 12), "");
  int idleInDialog = 0;
  // The count is read inside the dialog, before Esc. No other loop has run by then, so the idle
  // calls must come from the modal one.
  term.Wait(1000).Checkpoint([&] { idleInDialog = app.idleCalls; }).Key("Esc");
  TProgram::deskTop->ExecView(&dialog);
  EXPECT_GE(idleInDialog, 1);
}

// Repaints are coalesced: thousands of DrawView() calls within one flush
// interval give at most one update; once the interval passed the next one
// is shown at once.
TEST_F(Core, RedrawsAreCoalescedUntilTheFlushInterval) {
  auto* w = new TDialog(TRect(20, 6, 60, 11), "Meldung");
  auto* text = new TStaticText(TRect(5, 2, 35, 3), "");
  w->Insert(text);
  TProgram::deskTop->Insert(w);
  app.Flush();
  // The count starts after a flush, so the first display of the dialog is not included.
  const uint64_t before = term.UpdateCount();
  // The loop does not advance the virtual clock, so all 10000 changes fall into the same flush
  // interval however long they really take.
  for (int i = 0; i < 10000; ++i) {
    text->SetText("      Datensatz  : " + std::to_string(i));
    text->DrawView();
  }
  EXPECT_LE(term.UpdateCount() - before, 1u);
  term.VirtualClock().Advance(TProgram::kFlushIntervalMs);
  text->SetText("      Datensatz  : fertig");
  // Neither DrawView() nor Flush() is called after the last SetText(), so setting the text must
  // itself bring it to the screen. The position is 20+5 across and 6+2 down, plus one for the menu
  // row.
  EXPECT_EQ(term.Text(25, 9, 25), "      Datensatz  : fertig");
}

TEST_F(Core, RunSuspendedHandsTheTerminalOverAndRedraws) {
  app.Flush();
  bool suspendedInside = false;
  const uint64_t before = term.UpdateCount();
  // The state is noted inside the callback, since the terminal has been taken back by the time
  // RunSuspended returns.
  app.RunSuspended([&] { suspendedInside = term.Suspended(); });
  EXPECT_TRUE(suspendedInside);
  EXPECT_FALSE(term.Suspended());
  EXPECT_EQ(term.SuspendCount(), 1u);
  EXPECT_GT(term.UpdateCount(), before);
  EXPECT_EQ(term.Line(24), " Alt-X Exit  F2 Schließen  F3 Laden");
}

TEST_F(Core, RemoveHandsOwnershipBackAndDestroyDeletes) {
  auto* w = new TWindow(TRect(0, 0, 20, 8), "", 0);
  TProgram::deskTop->Insert(w);
  std::unique_ptr<TView> back = TProgram::deskTop->Remove(w);
  EXPECT_EQ(back.get(), w);
  EXPECT_EQ(w->owner, nullptr);
  EXPECT_NE(TProgram::deskTop->current, w);
  // A view that is no longer a child gives null instead of a second owner.
  EXPECT_EQ(TProgram::deskTop->Remove(w), nullptr);
  // release() is needed because the desktop owns the window from here on; otherwise the unique_ptr
  // would delete it as well.
  TProgram::deskTop->Insert(back.release());
  Destroy(w);
  EXPECT_FALSE(TProgram::deskTop->Contains(w));
}

TEST_F(Core, AViewInsertedIntoAnActiveWindowIsActive) {
  auto* w = new TWindow(TRect(0, 0, 20, 8), "", 0);
  TProgram::deskTop->Insert(w);
  ASSERT_TRUE(w->GetState(sfActive));
  // This view comes in after the window became active, so it misses that change of state and
  // Insert has to pass it on.
  auto* late = new TView(TRect(1, 1, 5, 2));
  w->Insert(late);
  EXPECT_TRUE(late->GetState(sfActive));
  Destroy(w);
}

}  // namespace
