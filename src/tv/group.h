// TGroup: a view made of subviews. It owns its subviews, keeps them in
// insertion order (which is also the Tab order and, back to front, the
// drawing order), clips them, routes events in the classic three phases
// (pre-process, focused, post-process; positional events to the view under
// the mouse; broadcasts to all) and runs nested modal loops.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "tv/view.h"

namespace tv {

enum TSelectMode { NormalSelect, EnterSelect, LeaveSelect };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Inserts view on top (last in the list) and takes ownership.
  void Insert(TView* view);
  void InsertBefore(TView* view, TView* target);
  // Gives the view back to the caller; nullptr when it is not ours.
  std::unique_ptr<TView> Remove(TView* view);
  // Moves view to the top of the drawing order (windows on the desktop).
  void MakeTop(TView* view);

  const std::vector<TView*>& Children() const { return children_; }
  TView* First() const { return children_.empty() ? nullptr : children_.front(); }
  TView* Current() const { return current; }
  void SetCurrent(TView* view, TSelectMode mode);
  void SelectNext(bool forwards);  // Tab / Shift-Tab among selectable views
  bool FocusNext(bool forwards);
  TView* FirstThat(const std::function<bool(TView*)>& test) const;
  void ForEach(const std::function<void(TView*)>& action) const;
  // The topmost visible child under a global point.
  TView* ChildAt(TPoint global) const;

  // Runs view modally inside this group until it calls EndModal; returns the
  // ending command. The view must already be, or is inserted as, our child;
  // it is removed again afterwards only if ExecView inserted it.
  uint16_t ExecView(TView* view);
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;

  void Draw() override;  // children back to front, with shadows
  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flag, bool enable) override;
  bool Valid(uint16_t command) override;
  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void Redraw() { DrawView(); }
  // Makes the first selectable visible child current (the classic rule: the
  // oldest child first, then from the top down), or none.
  void ResetCurrent();
  // The next selectable, visible, enabled child after current in insertion
  // order (forwards) or before it; nullptr when there is none.
  TView* FindNext(bool forwards) const;
  bool Contains(const TView* view) const;

  TView* current = nullptr;
  uint8_t phase = 0;  // phFocused, phPreProcess, phPostProcess
  uint16_t endState = 0;

 private:
  friend class TView;
  void Unlink(TView* view);  // a child is being deleted: forget it quietly
  void Dispatch(TView* view, TEvent& event);
  std::vector<TView*> children_;  // owned
};

enum : uint8_t { phFocused = 0, phPreProcess = 1, phPostProcess = 2 };

// Removes view from its owner (if any) and deletes it.
void Destroy(TView* view);

}  // namespace tv
