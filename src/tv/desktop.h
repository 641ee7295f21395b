// TDeskTop: the area between menu bar and status line that holds the
// windows, over a background of the light shade pattern.
#pragma once
#include "tv/group.h"

namespace tv {

class TBackground : public TView {
 public:
  static constexpr char kDefaultPattern = '\xB0';  // ░
  TBackground(const TRect& bounds, char aPattern);
  void Draw() override;
  char pattern;
};

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);

  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;
  // Brings the window lowest in the stack to the top (cmNext).
  void SelectNextWindow();

  TBackground* background = nullptr;  // owned as a child
};

}  // namespace tv
