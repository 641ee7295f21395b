/*
 * Focus broadcasts only prompt the label to reread its link's state, and it redraws when the
 * highlight differs. A click and the hot letter share one path that focuses the link and consumes
 * the event.
 */
#include "tv/label.h"

#include "tv/commands.h"
#include "tv/group.h"
#include "tv/keys.h"

namespace tv {

TLabel::TLabel(const TRect& bounds, std::string text, TView* linked)
    : TStaticText(bounds, std::move(text)), link(linked) {
  // Pre-processing catches Alt+letter before the focused view does; post-processing sees the bare
  // letter only after that view left it unused.
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

void TLabel::Draw() {
  const TWindowColors& colors = Colors();
  uint8_t color = light ? colors.labelSelected : colors.labelNormal;
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  b.MoveCStr(1, text_, color, colors.labelHot);
  WriteLine(0, 0, size.x, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
  if (link && (link->options & ofSelectable)) link->Focus();
  // The event is consumed even when there is no link or the link is not selectable.
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.what == evMouseDown) {
    FocusLink(event);
  } else if (event.what == evKeyDown) {
    char hot = HotKey(text_);
    if (hot == 0) return;
    uint16_t altCode = GetAltCode(hot);
    bool altHit = altCode != 0 && event.keyDown.keyCode == altCode;
    bool plainHit = owner && owner->phase == phPostProcess && event.keyDown.CharCode() != 0 &&
                    UpperCp437(event.keyDown.CharCode()) == hot;
    if (altHit || plainHit) FocusLink(event);
  } else if (event.what == evBroadcast && link &&
             (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
    bool lit = (link->state & sfFocused) != 0;
    if (lit != light) {
      light = lit;
      DrawView();
    }
  }
}

}  // namespace tv
