// The scroller: its limit sets the scroll bars' ranges, ScrollTo and the bars
// move its corner, keys on a keyboard scroll bar scroll it.
#include <gtest/gtest.h>

#include "controls_harness.h"
#include "tv/group.h"
#include "tv/keys.h"
#include "tv/scrollbar.h"
#include "tv/scroller.h"

namespace {

using tv::TRect;

TEST(ControlsScroller, LimitDeltaAndBars) {
  // The text viewer's window: 80 x 23, bars on its frame, the scroller inside.
  tv::TGroup window(TRect(0, 0, 80, 23));
  auto* h = new tv::TScrollBar(TRect(2, 22, 78, 23));
  auto* v = new tv::TScrollBar(TRect(79, 1, 80, 22));
  h->options |= tv::ofPostProcess;
  v->options |= tv::ofPostProcess;
  window.Insert(h);
  window.Insert(v);
  auto* scroller = new tv::TScroller(TRect(1, 1, 79, 22), h, v);
  window.Insert(scroller);
  // The bars show only while the scroller is selected in an active window.
  EXPECT_FALSE(v->GetState(tv::sfVisible));
  window.SetState(tv::sfActive, true);
  EXPECT_TRUE(v->GetState(tv::sfVisible));

  scroller->SetLimit(100, 30);  // longest line 100, 30 lines
  EXPECT_EQ(h->maxVal, 100 - 78);
  EXPECT_EQ(v->maxVal, 30 - 21);
  EXPECT_EQ(v->pgStep, 20);
  scroller->ScrollTo(10, 4);
  EXPECT_EQ(scroller->delta, (tv::TPoint{10, 4}));
  EXPECT_EQ(h->value, 10);
  scroller->ScrollTo(500, -3);  // kept inside the limit
  EXPECT_EQ(scroller->delta, (tv::TPoint{22, 0}));

  // The bars follow the keys in the post-process phase and the scroller
  // follows the bars.
  tv::TEvent down = tvtest::Key(tv::kbDown);
  window.HandleEvent(down);
  tv::TEvent end = tvtest::Key(tv::kbHome);
  window.HandleEvent(end);
  EXPECT_EQ(scroller->delta, (tv::TPoint{0, 1}));
  tv::TEvent pgdn = tvtest::Key(tv::kbPgDn);
  window.HandleEvent(pgdn);
  EXPECT_EQ(scroller->delta.y, 9);

  // A larger view re-applies the limit.
  scroller->ChangeBounds(TRect(1, 1, 79, 40));
  EXPECT_EQ(v->maxVal, 0);
  EXPECT_EQ(scroller->delta.y, 0);

  // Without bars the scroller keeps its corner itself.
  tv::TScroller bare(TRect(0, 0, 10, 5), nullptr, nullptr);
  bare.SetLimit(30, 8);
  bare.ScrollTo(25, 2);
  EXPECT_EQ(bare.delta, (tv::TPoint{20, 2}));
}

}  // namespace
