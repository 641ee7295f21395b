// TDialog: a grey window that can be moved and closed. Esc ends it with
// cmCancel, Enter presses its default button, and cmOK, cmCancel, cmYes and
// cmNo end it while it runs modally.
#pragma once
#include <string_view>

#include "tv/window.h"

namespace tv {

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
};

}  // namespace tv
