// TScroller: a view onto a larger area (limit) whose top-left corner is at
// delta, moved by its two scroll bars (either may be nullptr). Derived views
// draw the part of their content that starts at delta.
#pragma once
#include "tv/scrollbar.h"
#include "tv/view.h"

namespace tv {

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flag, bool enable) override;

  // Takes delta from the scroll bars and redraws when it changed.
  virtual void ScrollDraw();
  // Moves the corner to (x, y), through the scroll bars when there are any.
  void ScrollTo(int x, int y);
  // The size of the content: the bars then run from 0 to limit - size.
  void SetLimit(int x, int y);

  TPoint delta;
  TPoint limit;
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;

 protected:
  void CheckDraw();
  int drawLock = 0;      // > 0: collect redraws
  bool drawFlag = false; // a redraw was asked for while locked

 private:
  void ShowScrollBar(TScrollBar* bar);
};

}  // namespace tv
