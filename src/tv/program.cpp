// The application object: event loop, repaint and flush, screen size,
// suspending around child programs.
#include "tv/program.h"

#include <algorithm>
#include <cstdint>

#include "dos/clock.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/driver/driver.h"
#include "tv/keys.h"
#include "tv/menus.h"
#include "tv/statusline.h"
#include "tv/window.h"

namespace tv {

// Connects the view tree to a driver: input comes in through GetEvent, and painted frames go out
// through Flush. GetEvent serves a put-back event before asking the driver, handles screen resizes
// itself and lets the status line act before the caller sees the event. Changes only set dirty_;
// Flush turns that into a Repaint of screen_, passes it to the driver and stamps lastFlushMs_,
// which paces later requests. painting_ blocks nested frames and starting_ holds back early ones.
TProgram* TProgram::application = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TStatusLine* TProgram::statusLine = nullptr;

namespace {

TRect ScreenRect(TDriver& driver) {
  TPoint s = driver.Size();
  return TRect(0, 0, std::max(0, s.x), std::max(0, s.y));
}

}  // namespace

TProgram::TProgram(TDriver& driver, TStatusLineFactory initStatusLine,
                   TMenuBarFactory initMenuBar, TDeskTopFactory initDeskTop)
    : TGroup(ScreenRect(driver)), driver_(driver) {
  application = this;
  // The clock installed before is kept so that the destructor can put it back.
  previousClock_ = dos::InstallClock(&driver_.Clock());
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
  screen_.Resize(size.x, size.y);

  const TRect extent = GetExtent();
  statusLine = initStatusLine != nullptr ? initStatusLine(extent) : nullptr;
  menuBar = initMenuBar != nullptr ? initMenuBar(extent) : nullptr;
  deskTop = initDeskTop != nullptr ? initDeskTop(extent) : nullptr;
  // Insertion order is stacking order: PlaceCaret treats later children as lying in front, so the
  // bars go in after the desktop.
  if (deskTop != nullptr) Insert(deskTop);
  if (statusLine != nullptr) Insert(statusLine);
  if (menuBar != nullptr) Insert(menuBar);
}

TProgram::~TProgram() {
  // The derived application's members are gone by now: nothing may repaint
  // or move the focus any more. ~TGroup deletes the views quietly.
  painting_ = true;
  current = nullptr;
  deskTop = nullptr;
  menuBar = nullptr;
  statusLine = nullptr;
  // Cleared only if it still points here; a program constructed later has replaced it.
  if (application == this) application = nullptr;
  dos::InstallClock(previousClock_);
}

TStatusLine* TProgram::InitStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  return new TStatusLine(
      r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
             *new TStatusItem("", kbF10, cmMenu) + *new TStatusItem("", kbF5, cmZoom) +
             *new TStatusItem("", kbCtrlF5, cmResize) + *new TStatusItem("", kbF6, cmNext));
}

TMenuBar* TProgram::InitMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  return new TMenuBar(r, new TMenu());
}

TDeskTop* TProgram::InitDeskTop(TRect r) {
  r.a.y += 1;
  r.b.y -= 1;
  // On a one-line screen a.y becomes 1 and b.y 0; raising b.y to 1 gives an empty desktop instead
  // of a negative height.
  r.b.y = std::max(r.a.y, r.b.y);
  return new TDeskTop(r);
}

void TProgram::Run() {
  starting_ = false;
  Execute();
}

void TProgram::Idle() {
  if (statusLine != nullptr) statusLine->Update();
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    char c = GetAltChar(event.keyDown.keyCode);
    if (c >= '1' && c <= '9') {
      // The window number travels in the pointer argument itself (Alt+3 sends the value 3), so a
      // receiver must convert it back and never dereference it. A non-null answer means a view
      // took it, and only then is the key used up.
      intptr_t number = c - '0';
      if (Message(deskTop, evBroadcast, cmSelectWindowNum,
                  reinterpret_cast<void*>(number)) != nullptr)
        ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  // Tested after the group has handled the event, so a view that clears cmQuit keeps the program
  // running.
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::GetEvent(TEvent& event) {
  // There is a single slot: a second PutEvent before the next GetEvent replaces the first.
  if (pending_.what != evNothing) {
    event = pending_;
    pending_ = TEvent{};
  } else {
    // Input already waiting is taken without a frame in between; only before
    // the driver may block does the screen show the last state.
    event = TEvent{};
    bool got = driver_.InputPending() && driver_.GetEvent(event, 0);
    if (!got) {
      Flush();
      event = TEvent{};
      got = driver_.GetEvent(event, kIdleTimeoutMs);
    }
    if (!got) {
      event = TEvent{};
      Idle();
    }
  }
  // A resize ends here, and the caller receives an empty event in its place.
  if (event.what == evCommand && event.message.command == cmScreenResized) {
    FollowScreenSize();
    event = TEvent{};
    return;
  }
  // The status line works on the caller's event in place, so whatever it leaves there is what gets
  // dispatched. Mouse presses reach it early only when it is the child under the pointer.
  if (statusLine != nullptr &&
      (event.what == evKeyDown ||
       (event.what == evMouseDown && ChildAt(event.mouse.where) == statusLine)))
    statusLine->HandleEvent(event);
}

void TProgram::PutEvent(const TEvent& event) { pending_ = event; }

// ---------------------------------------------------------------- painting

void TProgram::RequestRepaint() {
  dirty_ = true;
  if (painting_ || starting_) return;
  // With the last flush at 1000 ms, a request at 1010 only leaves dirty_ set, while one at 1015
  // flushes at once.
  if (driver_.Clock().MonotonicMs() - lastFlushMs_ >= static_cast<uint64_t>(kFlushIntervalMs))
    Flush();
}

bool TProgram::FrameDue() {
  if (application == nullptr) return true;
  return application->driver_.Clock().MonotonicMs() - application->lastFlushMs_ >=
         static_cast<uint64_t>(kFlushIntervalMs);
}

void TProgram::Flush() {
  starting_ = false;
  if (painting_) return;
  if (dirty_) Repaint();
  driver_.Flush();
  // Taken after the driver's flush, so time spent on output does not count towards the interval.
  lastFlushMs_ = driver_.Clock().MonotonicMs();
}

void TProgram::Repaint() {
  if (painting_) return;
  painting_ = true;
  // Cleared before painting: a request made by a view while it draws sets it again and is served
  // by the next flush.
  dirty_ = false;
  if (screen_.Width() != size.x || screen_.Height() != size.y)
    screen_.Resize(std::max(0, size.x), std::max(0, size.y));
  for (int y = 0; y < screen_.Height(); ++y)
    std::fill(screen_.Row(y), screen_.Row(y) + screen_.Width(), TScreenCell{});
  TPaintTarget target;
  target.screen = &screen_;
  target.clip = TRect(0, 0, screen_.Width(), screen_.Height());
  PaintInto(target);
  TPoint caret;
  bool visible = false, block = false;
  PlaceCaret(caret, visible, block);
  driver_.Update(screen_, caret, visible, block);
  painting_ = false;
}

// The caret belongs to the innermost view of the focused chain when it shows
// one and no view in front of it covers that cell.
void TProgram::PlaceCaret(TPoint& where, bool& visible, bool& block) const {
  visible = false;
  const TView* v = this;
  // Descends through current until it meets a plain view or a group without a current child.
  while (const auto* g = dynamic_cast<const TGroup*>(v)) {
    if (g->current == nullptr) break;
    v = g->current;
  }
  if (v == this || !v->GetState(sfCursorVis | sfFocused)) return;
  if (!v->GetClipRect().Contains(v->cursor)) return;
  where = v->MakeGlobal(v->cursor);
  // Climbs back to the root, checking at each level the siblings after child, which lie in front
  // of it. The caret stays hidden if a visible one covers its cell, even when that sibling belongs
  // to an outer group.
  for (const TView* child = v; child->owner != nullptr; child = child->owner) {
    const TGroup* g = child->owner;
    const TPoint p = g->MakeLocal(where);
    const auto& kids = g->Children();
    auto it = std::find(kids.begin(), kids.end(), child);
    for (++it; it != kids.end(); ++it)
      if ((*it)->GetState(sfVisible) && (*it)->GetBounds().Contains(p)) return;
  }
  visible = true;
  block = v->GetState(sfCursorIns);
}

// ---------------------------------------------------------------- screen size

// The bars stay on the top and bottom lines and the desktop between them;
// other views follow their growMode; windows keep their place.
void TProgram::FollowScreenSize() {
  const TRect r = ScreenRect(driver_);
  if (r == GetBounds()) return;
  screen_.Resize(r.Width(), r.Height());
  // Must precede the explicit placement below, which overrides what growMode did to the bars and
  // the desktop. At 100 x 30 the menu bar gets row 0, the status line row 29 and the desktop rows
  // 1 to 28.
  ChangeBounds(r);
  const int w = r.Width(), h = r.Height();
  if (menuBar != nullptr && Contains(menuBar)) menuBar->ChangeBounds(TRect(0, 0, w, std::min(1, h)));
  if (statusLine != nullptr && Contains(statusLine))
    statusLine->ChangeBounds(TRect(0, std::max(0, h - 1), w, h));
  if (deskTop != nullptr && Contains(deskTop)) {
    int top = menuBar != nullptr ? std::min(1, h) : 0;
    int bottom = statusLine != nullptr ? h - 1 : h;
    deskTop->ChangeBounds(TRect(0, top, w, std::max(top, bottom)));
  }
  dirty_ = true;
  Flush();
}

// ---------------------------------------------------------------- suspending

void TProgram::Suspend() {
  Flush();
  driver_.Suspend();
}

void TProgram::Resume() {
  driver_.Resume();
  FollowScreenSize();
  // FollowScreenSize returns early when the size is unchanged, so the redraw is forced here.
  dirty_ = true;
  Flush();
}

void TProgram::RunSuspended(const std::function<void()>& fn) {
  Suspend();
  // Resuming from a destructor gives the terminal back to the program even when fn throws.
  struct TResumeGuard {
    TProgram* program;
    ~TResumeGuard() { program->Resume(); }
  } guard{this};
  if (fn) fn();
}

// ---------------------------------------------------------------- dialogs

TView* TProgram::ValidView(TView* view) {
  if (view == nullptr) return nullptr;
  if (!view->Valid(cmValid)) {
    Destroy(view);
    return nullptr;
  }
  return view;
}

uint16_t TProgram::ExecuteDialog(TDialog* dialog, void* data) {
  uint16_t result = cmCancel;
  // A rejected dialog is already deleted here; the caller sees cmCancel and data stays untouched.
  if (ValidView(dialog) == nullptr) return result;
  if (data != nullptr) dialog->SetData(data);
  TGroup* host = deskTop != nullptr ? static_cast<TGroup*>(deskTop) : this;
  result = host->ExecView(dialog);
  // The record must be read before Destroy; the caller's dialog pointer is dangling once this
  // method returns.
  if (result != cmCancel && data != nullptr) dialog->GetData(data);
  Destroy(dialog);
  return result;
}

TWindow* TProgram::InsertWindow(TWindow* window) {
  // On nullptr the window passed in no longer exists, so callers should go on with the returned
  // pointer only.
  if (ValidView(window) == nullptr) return nullptr;
  TGroup* host = deskTop != nullptr ? static_cast<TGroup*>(deskTop) : this;
  host->Insert(window);
  return window;
}

}  // namespace tv
