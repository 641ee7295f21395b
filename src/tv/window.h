// TWindow: a framed group on the desktop with a title, an optional number,
// a shadow, and the window commands: close, zoom, keyboard move/resize mode,
// Tab / Shift-Tab among its controls. Windows keep their place when the
// screen changes its size (they are clipped, never moved).
#pragma once
#include <string>
#include <string_view>

#include "tv/group.h"

namespace tv {

class TFrame;
class TScrollBar;

// Window flags.
enum : uint8_t { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
inline constexpr int wnNoNumber = 0;

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, int number);

  // Closes the window (destroys it) when wfClose is set and Valid(cmClose).
  virtual void Close();
  // Toggles between the largest size the owner allows and the size before.
  virtual void Zoom();
  void SetTitle(std::string_view newTitle);
  // Inserts a scroll bar on the frame: sbVertical on the right edge between
  // the corners, else on the bottom edge leaving two cells at either end;
  // sbHandleKeyboard lets it follow the cursor keys (post-process).
  TScrollBar* StandardScrollBar(uint16_t barOptions);
  const std::string& GetTitle() const { return title; }

  TWindowPalette Palette() const override { return palette; }
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flag, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;

  uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  int number;
  std::string title;
  TFrame* frame = nullptr;  // owned as a child
  TWindowPalette palette = TWindowPalette::Blue;

  static constexpr TPoint kMinSize{16, 6};
};

}  // namespace tv
