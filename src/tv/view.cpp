// TView: geometry, clipped writing during a repaint, state and focus, event
// plumbing, dragging.
#include "tv/view.h"

#include <algorithm>
#include <climits>

#include "tv/commands.h"
#include "tv/group.h"
#include "tv/keys.h"
#include "tv/screen.h"

namespace tv {

bool CommandEnabled(uint16_t /*command*/) { return true; }

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
  if (owner != nullptr) owner->Unlink(this);
}

// ---------------------------------------------------------------- geometry

TRect TView::GetBounds() const { return TRect(origin, origin + size); }

TRect TView::GetExtent() const { return TRect(0, 0, size.x, size.y); }

TRect TView::GetClipRect() const {
  // The bounds and the owner's clip share the owner's coordinates, so they are intersected before
  // the move to local ones. Columns 10 to 30 in an owner clipped at 20 become 0 to 10.
  TRect clip = GetBounds();
  if (owner != nullptr) clip.Intersect(owner->GetClipRect());
  clip.Move(-origin.x, -origin.y);
  return clip;
}

void TView::SetBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  // delta is the change of the owner's size, so s is the new size and s minus delta the old one.
  TPoint s = owner != nullptr ? owner->size : size;
  auto grow = [this](int& i, int newSize, int d) {
    if ((growMode & gfGrowRel) != 0) {
      int oldSize = newSize - d;
      // Scales the edge with rounding: edge 10 in an owner going from 80 to 100 becomes (10 * 100
      // + 40) / 80 = 13. An old size of 0 leaves the edge where it is.
      if (oldSize != 0) i = (i * newSize + oldSize / 2) / oldSize;
    } else {
      i += d;
    }
  };
  // Edges grow one by one: both flags of a pair move the view, the high one alone stretches it.
  if ((growMode & gfGrowLoX) != 0) grow(bounds.a.x, s.x, delta.x);
  if ((growMode & gfGrowHiX) != 0) grow(bounds.b.x, s.x, delta.x);
  if ((growMode & gfGrowLoY) != 0) grow(bounds.a.y, s.y, delta.y);
  if ((growMode & gfGrowHiY) != 0) grow(bounds.b.y, s.y, delta.y);
  // Only a size that changed is held within the limits, so a view that only
  // moves (a gadget in a corner) keeps its size through any resize.
  TPoint minSize, maxSize;
  SizeLimits(minSize, maxSize);
  auto sizeChanges = [this](uint8_t lo, uint8_t hi) {
    return (growMode & gfGrowRel) != 0 || ((growMode & lo) != 0) != ((growMode & hi) != 0);
  };
  // The low edge stays and the high edge gives way. If the maximum is below the minimum, the
  // minimum wins, since std::clamp needs ordered bounds.
  if (sizeChanges(gfGrowLoX, gfGrowHiX))
    bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), minSize.x, std::max(minSize.x, maxSize.x));
  if (sizeChanges(gfGrowLoY, gfGrowHiY))
    bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), minSize.y, std::max(minSize.y, maxSize.y));
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (owner != nullptr)
    max = owner->size;
  else
    max = {INT_MAX, INT_MAX};
}

void TView::Locate(TRect bounds) {
  TPoint minSize, maxSize;
  SizeLimits(minSize, maxSize);
  bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), minSize.x, std::max(minSize.x, maxSize.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), minSize.y, std::max(minSize.y, maxSize.y));
  // MoveTo, GrowTo and the dragging code end here, so a step that changes nothing causes no
  // ChangeBounds and no repaint.
  if (bounds == GetBounds()) return;
  ChangeBounds(bounds);
  DrawView();
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + size.x, y + size.y)); }

void TView::GrowTo(int x, int y) { Locate(TRect(origin.x, origin.y, origin.x + x, origin.y + y)); }

TPoint TView::MakeGlobal(TPoint local) const {
  // The root's own origin is counted too. MakeLocal subtracts the same chain, so the two undo each
  // other.
  for (const TView* v = this; v != nullptr; v = v->owner) local = local + v->origin;
  return local;
}

TPoint TView::MakeLocal(TPoint global) const {
  for (const TView* v = this; v != nullptr; v = v->owner) global = global - v->origin;
  return global;
}

bool TView::MouseInView(TPoint global) const { return GetExtent().Contains(MakeLocal(global)); }

// ---------------------------------------------------------------- dragging

namespace {

// Places view at p with size s, kept within limits: at least one cell stays
// inside on every side, and inside completely on the sides mode limits.
void MoveGrow(TView& view, TPoint p, TPoint s, const TRect& limits, TPoint minSize,
              TPoint maxSize, uint8_t mode) {
  // The size is settled first because the position limits below depend on it.
  s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
  s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
  // With limits 0..80 and width 20, p.x may run from -19 to 79, which leaves one column inside.
  p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
  p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
  if ((mode & dmLimitLoX) != 0) p.x = std::max(p.x, limits.a.x);
  if ((mode & dmLimitLoY) != 0) p.y = std::max(p.y, limits.a.y);
  // The high limits come last and so win over the low ones: a view 90 wide in 0..80 with both set
  // lands at -10.
  if ((mode & dmLimitHiX) != 0) p.x = std::min(p.x, limits.b.x - s.x);
  if ((mode & dmLimitHiY) != 0) p.y = std::min(p.y, limits.b.y - s.y);
  view.Locate(TRect(p, p + s));
}

}  // namespace

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize,
                     TPoint maxSize) {
  SetState(sfDragging, true);
  // origin is in the owner's coordinates, so the mouse position has to be as well.
  auto ownerLocal = [this](TPoint global) {
    return owner != nullptr ? owner->MakeLocal(global) : global;
  };
  if (event.what == evMouseDown) {
    if ((mode & dmDragMove) != 0) {
      // Keeping the distance from mouse to corner stops the view from jumping to the mouse. Origin
      // 5 and mouse 8 give -3, so mouse 12 puts the origin at 9.
      TPoint grip = origin - ownerLocal(event.mouse.where);
      bool more;
      do {
        // The result is tested after the move, so the position where the button came up is applied
        // too.
        more = MouseEvent(event, evMouseMove | evMouseAuto);
        MoveGrow(*this, ownerLocal(event.mouse.where) + grip, size, limits, minSize, maxSize, mode);
      } while (more);
    } else if ((mode & dmDragGrow) != 0) {
      // The same idea for the size: the far corner follows the mouse while origin stays.
      TPoint grip = size - ownerLocal(event.mouse.where);
      bool more;
      do {
        more = MouseEvent(event, evMouseMove | evMouseAuto);
        MoveGrow(*this, origin, ownerLocal(event.mouse.where) + grip, limits, minSize, maxSize,
                 mode);
      } while (more);
    }
  } else {
    // Without a mouse-down the keyboard drives the drag until Enter keeps the result or Esc
    // restores these bounds. Other events are dropped meanwhile.
    const TRect saved = GetBounds();
    for (;;) {
      GetEvent(event);
      if (event.what != evKeyDown) continue;
      // Read afresh for each key, because MoveGrow may have limited the previous step.
      TPoint p = origin, s = size;
      bool shift = (event.keyDown.controlKeyState & kbShift) != 0;
      bool growing = shift && (mode & dmDragGrow) != 0;
      bool moving = !shift && (mode & dmDragMove) != 0;
      switch (event.keyDown.keyCode) {
        case kbLeft: if (growing) --s.x; else if (moving) --p.x; break;
        case kbRight: if (growing) ++s.x; else if (moving) ++p.x; break;
        case kbUp: if (growing) --s.y; else if (moving) --p.y; break;
        case kbDown: if (growing) ++s.y; else if (moving) ++p.y; break;
        case kbCtrlLeft: if (moving) p.x -= 8; break;
        case kbCtrlRight: if (moving) p.x += 8; break;
        case kbHome: if (moving) p.x = limits.a.x; break;
        case kbEnd: if (moving) p.x = limits.b.x - s.x; break;
        case kbPgUp: if (moving) p.y = limits.a.y; break;
        case kbPgDn: if (moving) p.y = limits.b.y - s.y; break;
        case kbEnter:
          SetState(sfDragging, false);
          return;
        case kbEsc:
          Locate(saved);
          SetState(sfDragging, false);
          return;
        default: continue;
      }
      MoveGrow(*this, p, s, limits, minSize, maxSize, mode);
    }
  }
  SetState(sfDragging, false);
}

// ---------------------------------------------------------------- drawing

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', Colors().staticText, size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

void TView::DrawView() {
  // Nothing is drawn here: the request climbs from owner to owner, and Draw runs when PaintInto is
  // called.
  if (GetState(sfVisible)) RequestRepaint();
}

void TView::RequestRepaint() {
  if (owner != nullptr) owner->RequestRepaint();
}

bool TView::Exposed() const {
  const TView* v = this;
  for (; v != nullptr; v = v->owner) {
    if (!v->GetState(sfVisible)) return false;
    // Stops with v on the root, whose sfExposed flag speaks for the whole chain; visibility is
    // asked of each view on the way.
    if (v->owner == nullptr) break;
  }
  return v != nullptr && v->GetState(sfExposed) && !GetClipRect().IsEmpty();
}

void TView::PaintInto(const TPaintTarget& target) {
  // The target is valid during Draw alone. Once screen is null again, WriteCells drops whatever is
  // written outside a repaint.
  paint_ = target;
  Draw();
  paint_.screen = nullptr;
}

void TView::WriteCells(int x, int y, const TScreenCell* cells, int count) {
  if (paint_.screen == nullptr || y < 0 || y >= size.y) return;
  const int gy = paint_.offset.y + y;
  if (gy < paint_.clip.a.y || gy >= paint_.clip.b.y) return;
  // The span is cut to the view and to the clip, while lx - x still picks the matching source
  // cell. With x = -2, count 5 and no tighter clip, columns 0 to 2 take cells 2 to 4.
  const int from = std::max({0, x, paint_.clip.a.x - paint_.offset.x});
  const int to = std::min({x + count, size.x, paint_.clip.b.x - paint_.offset.x});
  for (int lx = from; lx < to; ++lx) paint_.screen->At(paint_.offset.x + lx, gy) = cells[lx - x];
}

void TView::WriteBuf(int x, int y, int w, int h, const TScreenCell* cells) {
  // Rows follow each other w cells apart. A vertical scroll bar passes w = 1, so its buffer runs
  // downwards.
  for (int row = 0; row < h; ++row) WriteCells(x, y + row, cells + static_cast<ptrdiff_t>(row) * w, w);
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer) {
  // WriteCells reads w cells, so w must not pass the buffer's end. The same row is repeated h
  // times.
  w = std::min(w, TDrawBuffer::kMaxWidth);
  for (int row = 0; row < h; ++row) WriteCells(x, y + row, buffer.Data(), w);
}

void TView::WriteChar(int x, int y, char ch, uint8_t attr, int count) {
  TDrawBuffer b;
  count = std::min(count, TDrawBuffer::kMaxWidth);
  b.MoveChar(0, ch, attr, count);
  WriteCells(x, y, b.Data(), count);
}

void TView::WriteStr(int x, int y, std::string_view text, uint8_t attr) {
  TDrawBuffer b;
  int n = b.MoveStr(0, text, attr);
  WriteCells(x, y, b.Data(), n);
}

TWindowPalette TView::Palette() const {
  return owner != nullptr ? owner->Palette() : TWindowPalette::Gray;
}

// ---------------------------------------------------------------- cursor

void TView::SetCursor(int x, int y) {
  if (cursor == TPoint{x, y}) return;
  cursor = {x, y};
  if (GetState(sfCursorVis | sfFocused)) DrawView();
}

void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

// ---------------------------------------------------------------- state

void TView::SetState(uint16_t flag, bool enable) {
  // The old flags are kept so that setting a flag again sends no message and causes no repaint.
  const uint16_t before = state;
  if (enable)
    state |= flag;
  else
    state &= static_cast<uint16_t>(~flag);
  // Without an owner nobody has to be told, and the flags alone change.
  if (owner == nullptr) return;
  if ((flag & sfVisible) != 0 && (before & sfVisible) != (state & sfVisible) &&
      (options & ofSelectable) != 0)
    owner->ResetCurrent();
  if ((flag & sfFocused) != 0 && (before & sfFocused) != (state & sfFocused))
    Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  if (before != state) {
    // A view that hides must still make its owner repaint the cells it left.
    if ((flag & sfVisible) != 0)
      owner->DrawView();
    else
      DrawView();
  }
}

void TView::Show() {
  if (!GetState(sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (GetState(sfVisible)) SetState(sfVisible, false);
}

void TView::Select() {
  if ((options & ofSelectable) == 0 || owner == nullptr) return;
  if ((options & ofTopSelect) != 0) owner->MakeTop(this);
  owner->SetCurrent(this, NormalSelect);
}

bool TView::Focus() {
  if ((state & (sfSelected | sfModal)) != 0 || owner == nullptr) return true;
  // The owner gets the focus first, up through the chain, so a refusal higher up leaves the
  // current view here untouched.
  if (!owner->Focus()) return false;
  TView* cur = owner->current;
  // The view about to lose its place may refuse, for example while its content is not valid.
  if (cur != nullptr && (cur->options & ofValidate) != 0 && !cur->Valid(cmReleasedFocus))
    return false;
  Select();
  return true;
}

bool TView::Valid(uint16_t /*command*/) { return true; }

// ---------------------------------------------------------------- events

void TView::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown && (state & (sfSelected | sfDisabled)) == 0 &&
      (options & ofSelectable) != 0) {
    // A click on an unselected view selects it and is then used up, unless ofFirstClick lets it
    // through. Derived handlers that call this first see evNothing in that case.
    if (!Focus() || (options & ofFirstClick) == 0) ClearEvent(event);
  }
}

void TView::GetEvent(TEvent& event) {
  if (owner != nullptr)
    owner->GetEvent(event);
  else
    event.what = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (owner != nullptr) owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  // Message returns this pointer, which tells a sender which view handled its event.
  event.message.infoPtr = this;
}

bool TView::EventAvail() {
  TEvent event;
  GetEvent(event);
  // Reading took the event out, so it is handed back for the next GetEvent.
  if (event.what != evNothing) PutEvent(event);
  return event.what != evNothing;
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    // Events outside the mask are dropped, but a button-up gets through and ends the caller's loop
    // with false, its position still in event.
    GetEvent(event);
  } while ((event.what & (mask | evMouseUp)) == 0);
  return event.what != evMouseUp;
}

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  // Passes the command on to the top modal view. A view that is on top itself does nothing here
  // and needs its own override.
  if (top != nullptr && top != this) top->EndModal(command);
}

size_t TView::DataSize() { return 0; }
void TView::GetData(void* /*record*/) {}
void TView::SetData(const void* /*record*/) {}

TView* TView::TopView() {
  TView* root = this;
  while (root->owner != nullptr) root = root->owner;
  TView* top = root->GetState(sfModal) ? root : nullptr;
  // Follows the current links down from the root and keeps the deepest modal view, so a dialog
  // opened over another one wins. With no modal view on the way the result is nullptr.
  for (TView* v = root;;) {
    auto* g = dynamic_cast<TGroup*>(v);
    if (g == nullptr || g->current == nullptr) break;
    v = g->current;
    if (v->GetState(sfModal)) top = v;
  }
  return top;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (receiver == nullptr) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  receiver->HandleEvent(event);
  // A handler that used ClearEvent left itself in infoPtr; an event nobody cleared gives nullptr.
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

}  // namespace tv
