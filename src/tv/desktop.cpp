// The desktop and its background.
#include "tv/desktop.h"

#include "tv/commands.h"

namespace tv {

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, pattern, AppColors().background, size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = new TBackground(GetExtent(), TBackground::kDefaultPattern);
  Insert(background);
}

void TDeskTop::ChangeBounds(const TRect& bounds) {
  TGroup::ChangeBounds(bounds);
  // background is a plain pointer, so membership is checked first in case the view has been taken
  // out of the group.
  if (background != nullptr && Contains(background)) background->ChangeBounds(GetExtent());
}

void TDeskTop::SelectNextWindow() {
  // A refusal here keeps the current view selected.
  if (!Valid(cmReleasedFocus)) return;
  // The first visible, enabled, selectable child other than the current one is taken; if none
  // qualifies, nothing changes.
  for (TView* v : Children()) {
    if (v == current || v == background) continue;
    if ((v->state & (sfVisible | sfDisabled)) == sfVisible && (v->options & ofSelectable) != 0) {
      v->Select();
      return;
    }
  }
}

void TDeskTop::HandleEvent(TEvent& event) {
  // The group sees cmNext first; it is handled here only if still uncleared.
  TGroup::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmNext) {
    SelectNextWindow();
    ClearEvent(event);
  }
}

}  // namespace tv
