// TGroup: ownership, order, focus, painting with clipping and shadows, event
// routing in three phases, nested modal loops, data records.
#include "tv/group.h"

#include <algorithm>

#include "tv/commands.h"
#include "tv/screen.h"

namespace tv {
namespace {

constexpr uint8_t kShadowAttr = 0x08;
constexpr int kShadowWidth = 2;
constexpr int kShadowHeight = 1;

// Darkens the cells of a shadow: the rectangle moved two right and one down,
// minus the rectangle itself; clip is global.
void PaintShadow(TScreenBuffer& screen, const TRect& global, const TRect& clip) {
  // A rectangle (0,0)-(10,5) moves to (2,1)-(12,6), and what lies outside the original is columns
  // 10 and 11 and row 5. Only the attribute is written, so the characters underneath stay.
  TRect shadow = global;
  shadow.Move(kShadowWidth, kShadowHeight);
  shadow.Intersect(clip);
  for (int y = shadow.a.y; y < shadow.b.y; ++y)
    for (int x = shadow.a.x; x < shadow.b.x; ++x)
      if (!global.Contains({x, y})) screen.At(x, y).attr = kShadowAttr;
}

bool Selectable(const TView* v) {
  return (v->state & (sfVisible | sfDisabled)) == sfVisible && (v->options & ofSelectable) != 0;
}

}  // namespace

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable | ofBuffered;
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  current = nullptr;
  // The list is emptied and each owner cleared before the delete, so a child's destructor finds no
  // way back to this half-destroyed group through its owner. The last child goes first.
  std::vector<TView*> children;
  children.swap(children_);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    (*it)->owner = nullptr;
    delete *it;
  }
}

bool TGroup::Contains(const TView* view) const {
  return view != nullptr && std::find(children_.begin(), children_.end(), view) != children_.end();
}

void TGroup::Insert(TView* view) { InsertBefore(view, nullptr); }

void TGroup::InsertBefore(TView* view, TView* target) {
  if (view == nullptr || view->owner != nullptr) return;
  if ((view->options & ofCenterX) != 0) view->origin.x = (size.x - view->size.x) / 2;
  if ((view->options & ofCenterY) != 0) view->origin.y = (size.y - view->size.y) / 2;
  const bool visible = view->GetState(sfVisible);
  // The view joins hidden and is shown through SetState() once owner is set, so that the change of
  // visibility happens as a member of this group.
  view->state &= static_cast<uint16_t>(~sfVisible);
  // A null or unknown target is not found, which gives end() and puts the view on top.
  auto pos = std::find(children_.begin(), children_.end(), target);
  children_.insert(pos, view);
  view->owner = this;
  if (visible) view->SetState(sfVisible, true);
  // A view that joins an active group is active too (scroll bars show).
  if (GetState(sfActive)) view->SetState(sfActive, true);
  DrawView();
}

std::unique_ptr<TView> TGroup::Remove(TView* view) {
  if (!Contains(view)) return nullptr;
  const bool visible = view->GetState(sfVisible);
  if (visible) view->Hide();
  if (current == view) SetCurrent(nullptr, LeaveSelect);
  children_.erase(std::find(children_.begin(), children_.end(), view));
  view->owner = nullptr;
  // Hide() was only for leaving the screen; the flag comes back so that a later Insert() shows the
  // view again.
  if (visible) view->state |= sfVisible;
  if (current == view) current = nullptr;
  DrawView();
  return std::unique_ptr<TView>(view);
}

// Works on the pointer alone and calls nothing on view, because the view is being deleted.
void TGroup::Unlink(TView* view) {
  auto it = std::find(children_.begin(), children_.end(), view);
  if (it == children_.end()) return;
  children_.erase(it);
  if (current == view) current = nullptr;
  DrawView();
}

void TGroup::MakeTop(TView* view) {
  auto it = std::find(children_.begin(), children_.end(), view);
  if (it == children_.end() || it + 1 == children_.end()) return;
  children_.erase(it);
  children_.push_back(view);
  DrawView();
}

// ---------------------------------------------------------------- focus

void TGroup::SetCurrent(TView* view, TSelectMode mode) {
  // The old view loses focus before selection, the new one gains selection before focus.
  // EnterSelect leaves the old view marked as selected and LeaveSelect does not mark the new one,
  // which lets ExecView() borrow the current place and give it back.
  if (current == view) return;
  TView* old = current;
  if (old != nullptr && GetState(sfFocused)) old->SetState(sfFocused, false);
  if (mode != EnterSelect && old != nullptr) old->SetState(sfSelected, false);
  current = view;
  if (mode != LeaveSelect && view != nullptr) view->SetState(sfSelected, true);
  // SetState() may itself change current, so the focus is given only if view still holds the
  // place.
  if (view != nullptr && GetState(sfFocused) && current == view) view->SetState(sfFocused, true);
}

void TGroup::ResetCurrent() {
  TView* found = nullptr;
  if (!children_.empty() && Selectable(children_.front())) {
    found = children_.front();
  } else {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
      if (Selectable(*it)) {
        found = *it;
        break;
      }
  }
  SetCurrent(found, NormalSelect);
}

TView* TGroup::FindNext(bool forwards) const {
  const int n = static_cast<int>(children_.size());
  if (n == 0) return nullptr;
  int start = -1;
  if (current != nullptr) {
    auto it = std::find(children_.begin(), children_.end(), current);
    if (it != children_.end()) start = static_cast<int>(it - children_.begin());
  }
  // Without a current child the start is chosen so that forwards looks at index 0 first and
  // backwards at n - 1.
  if (start < 0) start = forwards ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    // Adding n keeps the left side of % from going negative: with n 3, going back from 0 gives (0
    // - 1 + 3) % 3 = 2. The last step comes round to the start itself.
    int i = forwards ? (start + step) % n : (start - step + n) % n;
    TView* v = children_[i];
    if (Selectable(v)) return v == current ? nullptr : v;
  }
  return nullptr;
}

void TGroup::SelectNext(bool forwards) {
  if (TView* next = FindNext(forwards)) next->Select();
}

bool TGroup::FocusNext(bool forwards) {
  TView* next = FindNext(forwards);
  return next == nullptr || next->Focus();
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
  for (TView* v : children_)
    if (test(v)) return v;
  return nullptr;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) const {
  // A child may delete itself or others on the way: take a snapshot and
  // skip whoever is gone.
  const std::vector<TView*> snapshot = children_;
  for (TView* v : snapshot)
    if (Contains(v)) action(v);
}

TView* TGroup::ChildAt(TPoint global) const {
  const TPoint local = MakeLocal(global);
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if ((*it)->GetState(sfVisible) && (*it)->GetBounds().Contains(local)) return *it;
  return nullptr;
}

void TGroup::SetState(uint16_t flag, bool enable) {
  TView::SetState(flag, enable);
  // Every child follows the active and dragging state, but only the current one takes part in the
  // focus.
  if ((flag & (sfActive | sfDragging)) != 0)
    ForEach([&](TView* v) { v->SetState(flag & (sfActive | sfDragging), enable); });
  if ((flag & sfFocused) != 0 && current != nullptr) current->SetState(sfFocused, enable);
}

// ---------------------------------------------------------------- modal

uint16_t TGroup::ExecView(TView* view) {
  if (view == nullptr) return cmCancel;
  TGroup* const savedOwner = view->owner;
  const uint16_t savedOptions = view->options;
  TView* const savedCurrent = current;
  // While it runs, the view is not selectable, so FindNext() and ResetCurrent() pass it by.
  view->options &= static_cast<uint16_t>(~ofSelectable);
  view->SetState(sfModal, true);
  SetCurrent(view, EnterSelect);
  if (savedOwner == nullptr) Insert(view);
  const uint16_t result = view->Execute();
  // savedCurrent may have been deleted during the loop; Contains() compares pointers without
  // following them.
  SetCurrent(Contains(savedCurrent) ? savedCurrent : nullptr, LeaveSelect);
  if (savedOwner == nullptr) Remove(view).release();  // the caller keeps it
  view->SetState(sfModal, false);
  view->options = savedOptions;
  if (current == nullptr) ResetCurrent();
  return result;
}

uint16_t TGroup::Execute() {
  // An endState of 0 means keep running. A command that Valid() refuses is dropped by the outer
  // loop, which clears endState and takes events again.
  do {
    endState = 0;
    do {
      TEvent event;
      GetEvent(event);
      if (event.what != evNothing) HandleEvent(event);
    } while (endState == 0);
  } while (!Valid(endState));
  return endState;
}

void TGroup::EndModal(uint16_t command) {
  if (GetState(sfModal))
    endState = command;
  else
    TView::EndModal(command);
}

// ---------------------------------------------------------------- drawing

void TGroup::Draw() {
  if (paint_.screen == nullptr) return;
  const TPaintTarget self = paint_;
  for (TView* child : std::vector<TView*>(children_)) {
    if (!child->GetState(sfVisible)) continue;
    TPaintTarget target;
    target.screen = self.screen;
    // Positions add up on the way down: a group at (5,3) paints a child with origin (2,1) at
    // (7,4). The clip can only shrink, so a child's target stays within this group's.
    target.offset = self.offset + child->origin;
    TRect global(target.offset, target.offset + child->size);
    target.clip = global;
    target.clip.Intersect(self.clip);
    if (!target.clip.IsEmpty()) child->PaintInto(target);
    // Comes after the child itself and darkens what earlier siblings painted; children nearer the
    // top are still to come and cover it.
    if (child->GetState(sfShadow)) PaintShadow(*self.screen, global, self.clip);
  }
  paint_ = self;
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // Must be taken before SetBounds() changes size. A pure move gives (0,0) and leaves the children
  // alone, since their origins are relative to the group.
  const TPoint delta = (bounds.b - bounds.a) - size;
  SetBounds(bounds);
  if (delta.x != 0 || delta.y != 0) {
    ForEach([&](TView* v) {
      TRect r;
      v->CalcBounds(r, delta);
      v->ChangeBounds(r);
    });
  }
  DrawView();
}

// ---------------------------------------------------------------- events

void TGroup::Dispatch(TView* view, TEvent& event) {
  // Contains() comes before anything is read from view, because a handler called earlier for this
  // event may have deleted it.
  if (view == nullptr || !Contains(view)) return;
  // A disabled view can still receive broadcasts.
  if (view->GetState(sfDisabled) && (event.what & (evMouse | evKeyboard | evCommand)) != 0)
    return;
  switch (phase) {
    case phPreProcess:
      if ((view->options & ofPreProcess) == 0) return;
      break;
    case phPostProcess:
      if ((view->options & ofPostProcess) == 0) return;
      break;
    default: break;
  }
  if ((event.what & view->eventMask) != 0) view->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evNothing) return;
  if ((event.what & (evKeyboard | evCommand)) != 0) {
    phase = phPreProcess;
    ForEach([&](TView* v) { if (event.what != evNothing) Dispatch(v, event); });
    phase = phFocused;
    // The focused child is not left out of the other phases; with ofPreProcess set it sees an
    // unconsumed event there and again here.
    if (event.what != evNothing) Dispatch(current, event);
    phase = phPostProcess;
    ForEach([&](TView* v) { if (event.what != evNothing) Dispatch(v, event); });
    phase = phFocused;
  } else {
    phase = phFocused;
    if ((event.what & evMouse) != 0)
      Dispatch(ChildAt(event.mouse.where), event);
    else
      ForEach([&](TView* v) { if (event.what != evNothing) Dispatch(v, event); });
  }
}

bool TGroup::Valid(uint16_t command) {
  // Releasing the focus concerns the current child alone, and only if it has ofValidate; any other
  // command needs the consent of every child.
  if (command == cmReleasedFocus) {
    if (current != nullptr && (current->options & ofValidate) != 0)
      return current->Valid(command);
    return true;
  }
  for (TView* v : std::vector<TView*>(children_))
    if (Contains(v) && !v->Valid(command)) return false;
  return true;
}

size_t TGroup::DataSize() {
  size_t total = 0;
  for (TView* v : children_) total += v->DataSize();
  return total;
}

void TGroup::GetData(void* record) {
  auto* p = static_cast<unsigned char*>(record);
  // Fields lie back to back in child order: after a child of 21 bytes the next starts at offset
  // 21. Reordering the children, as MakeTop() does, changes the layout that SetData() expects.
  for (TView* v : children_) {
    v->GetData(p);
    p += v->DataSize();
  }
}

void TGroup::SetData(const void* record) {
  const auto* p = static_cast<const unsigned char*>(record);
  for (TView* v : children_) {
    v->SetData(p);
    p += v->DataSize();
  }
}

void Destroy(TView* view) {
  if (view == nullptr) return;
  if (view->owner != nullptr)
    view->owner->Remove(view);  // the returned unique_ptr deletes it
  else
    delete view;
}

}  // namespace tv
