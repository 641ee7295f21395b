// TLabel: the caption of another control (its link). Clicking the label or
// pressing its hot letter (Alt+letter anywhere; the bare letter when the
// focused control does not take it) focuses the link; the label is drawn
// highlighted while its link has the focus.
#pragma once
#include "tv/statictext.h"

namespace tv {

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string text, TView* link);

  void Draw() override;
  void HandleEvent(TEvent& event) override;

  TView* link;
  bool light = false;

 private:
  void FocusLink(TEvent& event);
};

}  // namespace tv
