// TFrame: the border of a window: double line while the window is active,
// single line otherwise, the close icon "[■]" at the left, the title centred,
// the zoom icon at the right; mouse on the frame closes, zooms, moves and
// resizes the window.
#pragma once
#include "tv/view.h"

namespace tv {

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flag, bool enable) override;

  // Icon positions on the top line, relative to the frame.
  static constexpr int kCloseIconX = 2;
  static constexpr int kIconWidth = 3;
  int ZoomIconX() const { return size.x - 5; }
};

}  // namespace tv
