// The clock and free-memory gadgets: their text and that they redraw only
// when what they show changes.
#include <gtest/gtest.h>

#include <cstdint>

#include "controls_harness.h"
#include "dos/clock.h"
#include "tv/driver/virtualclock.h"
#include "tv/gadgets.h"
#include "tv/group.h"

namespace {

// An owner that counts the repaints its children ask for.
class CountingGroup : public tv::TGroup {
 public:
  CountingGroup() : tv::TGroup(tv::TRect(0, 0, 80, 25)) {}
  void RequestRepaint() override { ++repaints; }
  int repaints = 0;
};

class ControlsClock : public ::testing::Test {
 protected:
  void SetUp() override { previous = dos::InstallClock(&clock); }
  void TearDown() override { dos::InstallClock(previous); }
  tv::TVirtualClock clock{dos::TDateTime{1995, 6, 12, 9, 5, 7, 0}};
  dos::TClock* previous = nullptr;
};

TEST_F(ControlsClock, ClockShowsTheTimeFromItsFirstColumn) {
  CountingGroup owner;
  auto* view = new tv::TClockView(tv::TRect(71, 0, 80, 1));
  owner.Insert(view);
  EXPECT_EQ(tvtest::PaintedRow(*view, 0), "         ");  // nothing before the first update
  owner.repaints = 0;
  view->Update();
  EXPECT_EQ(tvtest::PaintedRow(*view, 0), "09:05:07 ");
  EXPECT_EQ(owner.repaints, 1);
  clock.Advance(400);  // same second: no redraw
  view->Update();
  EXPECT_EQ(owner.repaints, 1);
  clock.Advance(600);
  view->Update();
  EXPECT_EQ(tvtest::PaintedRow(*view, 0), "09:05:08 ");
  EXPECT_EQ(owner.repaints, 2);
  clock.SetNow(dos::TDateTime{1995, 6, 12, 23, 59, 59, 0});
  view->Update();
  EXPECT_EQ(view->Text(), "23:59:59");
  EXPECT_EQ(tvtest::Paint(*view).At(0, 0).attr, tv::AppColors().menuNormal);
}

TEST(ControlsGadgets, HeapViewRightAlignsAndRedrawsOnlyOnChange) {
  uint64_t figure = 123456;
  CountingGroup owner;
  auto* view = new tv::THeapView(tv::TRect(70, 24, 79, 25), [&] { return figure; });
  owner.Insert(view);
  EXPECT_EQ(tvtest::PaintedRow(*view, 0), "   123456");
  owner.repaints = 0;
  view->Update();
  EXPECT_EQ(owner.repaints, 0);
  figure = 98765432;
  view->Update();
  EXPECT_EQ(owner.repaints, 1);
  EXPECT_EQ(tvtest::PaintedRow(*view, 0), " 98765432");
  figure = 12345678901ull;  // wider than the view
  view->Update();
  EXPECT_EQ(tvtest::PaintedRow(*view, 0), "999999999");
  EXPECT_EQ(view->Shown(), 12345678901ull);
}

TEST(ControlsGadgets, HeapViewReadsTheDosLayerByDefault) {
  tv::THeapView view(tv::TRect(0, 0, 9, 1));
  std::string row = tvtest::PaintedRow(view, 0);
  ASSERT_EQ(row.size(), 9u);
  EXPECT_NE(row.back(), ' ');  // some figure is shown
}

}  // namespace
