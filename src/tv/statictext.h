// TStaticText: text that is shown, never edited. It is wrapped at blanks to
// the view's width ("\n" starts a new line); a character 3 at the start of a
// line centres that line and the lines wrapped from it.
#pragma once
#include <string>

#include "tv/view.h"

namespace tv {

inline constexpr char kCenterMark = '\x03';

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string text);

  void Draw() override;
  // The text to show; derived views may compute it.
  virtual std::string GetText() const { return text_; }
  // Changes the text and redraws.
  void SetText(std::string text);

 protected:
  std::string text_;
};

}  // namespace tv
