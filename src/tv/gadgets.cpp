/*
 * Shows the time of day and a memory figure in one-line views. Each Update() reads its source,
 * compares the reading with the last one shown and calls DrawView() only on a change, so frequent
 * polling costs no needless painting. Draw() paints from the stored value and does not read the
 * source itself.
 */
#include "tv/gadgets.h"

#include <algorithm>
#include <cstdio>

#include "dos/clock.h"
#include "dos/memory.h"

namespace tv {

TClockView::TClockView(const TRect& bounds) : TView(bounds), text_(8, ' ') {}

void TClockView::Draw() {
  uint8_t color = AppColors().menuNormal;
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  b.MoveStr(0, text_, color);
  WriteLine(0, 0, size.x, 1, b);
}

void TClockView::Update() {
  dos::TDateTime now = dos::Clock().Now();
  int seconds = (now.hour * 60 + now.minute) * 60 + now.second;
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour % 100, now.minute % 100, now.second % 100);
  text_ = buf;
  DrawView();
}

THeapView::THeapView(const TRect& bounds, TSource source)
    : TView(bounds), source_(source ? std::move(source) : TSource(&dos::FreeMemory)) {
  shown_ = source_();
  valid_ = true;
}

void THeapView::Draw() {
  uint8_t color = AppColors().statusNormal;
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  if (valid_) {
    // A figure wider than the view would lose its last digits; show the
    // largest one that fits instead.
    uint64_t figure = shown_;
    uint64_t largest = 9;
    // With size.x 4 the loop runs three times and gives 9999, so 655360 shows as 9999. Stopping at
    // 19 digits keeps the product within uint64_t.
    for (int i = 1; i < std::min(size.x, 19); ++i) largest = largest * 10 + 9;
    figure = std::min(figure, largest);
    std::string text = std::to_string(figure);
    int x = std::max(size.x - static_cast<int>(text.size()), 0);
    b.MoveStr(x, text, color);
  }
  WriteLine(0, 0, size.x, 1, b);
}

void THeapView::Update() {
  uint64_t figure = source_();
  if (valid_ && figure == shown_) return;
  shown_ = figure;
  valid_ = true;
  DrawView();
}

}  // namespace tv
