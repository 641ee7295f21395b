/*
 * Keeps delta in step with two optional scroll bars: a bar's change arrives as a broadcast, and
 * ScrollDraw copies the bars' values into delta. An axis without a bar is clamped and set directly
 * by ScrollTo and SetLimit. While these work, drawLock holds redraws back in drawFlag, and
 * CheckDraw then paints once.
 */
#include "tv/scroller.h"

#include <algorithm>

#include "tv/commands.h"

namespace tv {

TScroller::TScroller(const TRect& bounds, TScrollBar* hBar, TScrollBar* vBar)
    : TView(bounds), hScrollBar(hBar), vScrollBar(vBar) {
  options |= ofSelectable;
  eventMask |= evBroadcast;
}

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // The outer lock keeps SetLimit from painting; its pending request is dropped because DrawView
  // follows anyway.
  ++drawLock;
  SetLimit(limit.x, limit.y);
  --drawLock;
  drawFlag = false;
  DrawView();
}

void TScroller::CheckDraw() {
  if (drawLock == 0 && drawFlag) {
    drawFlag = false;
    DrawView();
  }
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      event.message.infoPtr != nullptr &&
      (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar))
    ScrollDraw();
}

void TScroller::ScrollDraw() {
  TPoint d{hScrollBar ? hScrollBar->value : delta.x, vScrollBar ? vScrollBar->value : delta.y};
  if (d == delta) return;
  // The cursor moves against the scroll to stay on the same content: delta.x going from 0 to 5
  // takes column 10 to 5.
  SetCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
  delta = d;
  if (drawLock != 0)
    drawFlag = true;
  else
    DrawView();
}

void TScroller::ScrollTo(int x, int y) {
  ++drawLock;
  if (hScrollBar)
    hScrollBar->SetValue(x);
  else
    delta.x = std::clamp(x, 0, std::max(limit.x - size.x, 0));
  if (vScrollBar)
    vScrollBar->SetValue(y);
  else
    delta.y = std::clamp(y, 0, std::max(limit.y - size.y, 0));
  // ScrollDraw cannot notice an axis set directly above, so the redraw is requested by hand.
  drawFlag = true;
  ScrollDraw();  // also when the bars' broadcast cannot reach us
  --drawLock;
  CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
  limit = {x, y};
  ++drawLock;
  // A page is one cell less than the view, which keeps one column or row in sight.
  if (hScrollBar)
    hScrollBar->SetParams(hScrollBar->value, 0, x - size.x, std::max(size.x - 1, 1), hScrollBar->arStep);
  if (vScrollBar)
    vScrollBar->SetParams(vScrollBar->value, 0, y - size.y, std::max(size.y - 1, 1), vScrollBar->arStep);
  if (!hScrollBar) delta.x = std::clamp(delta.x, 0, std::max(x - size.x, 0));
  if (!vScrollBar) delta.y = std::clamp(delta.y, 0, std::max(y - size.y, 0));
  ScrollDraw();
  --drawLock;
  CheckDraw();
}

void TScroller::ShowScrollBar(TScrollBar* bar) {
  if (!bar) return;
  if (GetState(sfActive | sfSelected))
    bar->Show();
  else
    bar->Hide();
}

void TScroller::SetState(uint16_t flag, bool enable) {
  TView::SetState(flag, enable);
  if (flag & (sfActive | sfSelected)) {
    ShowScrollBar(hScrollBar);
    ShowScrollBar(vScrollBar);
  }
}

}  // namespace tv
