// Windows: their standard scroll bars (on the frame, following the size,
// keyboard-driven only when asked) and zooming.
#include <gtest/gtest.h>

#include "core_app.h"
#include "tv/desktop.h"
#include "tv/scrollbar.h"
#include "tv/window.h"

using namespace tv;
using tvtest::TTestApp;

namespace {

TEST(WindowScrollBars, StandOnTheFrameAndFollowTheWindow) {
  TVirtualDriver term;
  TTestApp app{term};
  auto* w = new TWindow(TRect(0, 0, 40, 12), "Bericht", 1);
  TProgram::deskTop->Insert(w);
  TScrollBar* h = w->StandardScrollBar(sbHorizontal);
  TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);

  EXPECT_EQ(v->GetBounds(), TRect(39, 1, 40, 11));
  EXPECT_EQ(h->GetBounds(), TRect(2, 11, 38, 12));
  EXPECT_TRUE(v->IsVertical());
  EXPECT_FALSE(h->IsVertical());
  EXPECT_NE(v->options & ofPostProcess, 0);
  EXPECT_EQ(h->options & ofPostProcess, 0);

  // Drawn over the frame: the arrows at both ends of each bar.
  app.Flush();
  EXPECT_EQ(term.Text(39, 1 + 1, 1), "▲");
  EXPECT_EQ(term.Text(39, 1 + 10, 1), "▼");
  EXPECT_EQ(term.Text(2, 1 + 11, 1), "◄");
  EXPECT_EQ(term.Text(37, 1 + 11, 1), "►");

  // The bars keep to the right and bottom edges when the window grows.
  w->Locate(TRect(0, 0, 60, 20));
  EXPECT_EQ(v->GetBounds(), TRect(59, 1, 60, 19));
  EXPECT_EQ(h->GetBounds(), TRect(2, 19, 58, 20));
  Destroy(w);
}

// A window made as large as its owner allows stays so when zoomed: its size
// before zooming is the one it was made with.
TEST(WindowZoom, AWindowFillingItsOwnerStaysWhenZoomed) {
  TVirtualDriver term;
  TTestApp app{term};
  const TRect full = TProgram::deskTop->GetExtent();
  auto* w = new TWindow(full, "Voll", 1);
  TProgram::deskTop->Insert(w);
  w->Zoom();
  EXPECT_EQ(w->GetBounds(), full);
  w->Locate(TRect(5, 2, 40, 12));
  w->Zoom();
  EXPECT_EQ(w->GetBounds(), full);
  w->Zoom();
  EXPECT_EQ(w->GetBounds(), TRect(5, 2, 40, 12));
  Destroy(w);
}

}  // namespace
