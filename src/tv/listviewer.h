// TListViewer: a list of items in one or more columns, filled column by
// column, with a focused item, scrolling by keys, mouse and scroll bars. The
// vertical scroll bar's value is the focused item. Derived views say what
// an item's text is (GetText).
#pragma once
#include <string>

#include "tv/scrollbar.h"
#include "tv/view.h"

namespace tv {

class TListViewer : public TView {
 public:
  // Columns are size.x / numCols + 1 cells wide, the last cell of each one
  // the separator bar; an item's text starts one cell in. Either scroll bar
  // may be nullptr.
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flag, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;

  // The text of an item, at most maxChars long.
  virtual std::string GetText(int item, int maxChars);
  // Items drawn in the "selected" colour (the focused one of a passive list).
  virtual bool IsSelected(int item);
  // Makes item the focused one and scrolls it into view.
  virtual void FocusItem(int item);
  // FocusItem with item kept inside 0..range-1; nothing when the list is empty.
  void FocusItemNum(int item);
  // Space, a double click and Enter choose the focused item: this tells the
  // owner with the broadcast cmListItemSelected. True when somebody took it;
  // Enter is left to the owner otherwise (a dialog's default button).
  virtual bool SelectItem(int item);
  // The number of items. The focus stays where it was, or moves to the new
  // last item when the list became shorter.
  void SetRange(int newRange);

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  int numCols;
  int topItem = 0;
  int focused = 0;
  int range = 0;

 private:
  int ColumnWidth() const { return size.x / numCols + 1; }
  int ItemAt(TPoint local) const;
  void UpdateScrollSteps();
  void ShowScrollBar(TScrollBar* bar);
  void TrackMouse(TEvent& event);
};

}  // namespace tv
