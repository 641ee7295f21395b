/*
 * Draws a push button and turns mouse, key and broadcast events into its command. The ways of
 * pressing it all end in Press, which queues a command event or broadcasts to the owner. Buttons
 * in one group agree on the default role through broadcasts: a normal button grabs it on getting
 * the focus and releases it on losing it, and the bfDefault button gives way and takes it back.
 */
#include "tv/button.h"

#include <algorithm>

#include "tv/commands.h"
#include "tv/group.h"
#include "tv/keys.h"

namespace tv {
namespace {

constexpr char kShadowTop = '\xDC';     // ▄ beside the first row
constexpr char kShadowSide = '\xDB';    // █ beside the other rows
constexpr char kShadowBottom = '\xDF';  // ▀ under the button

}  // namespace

TButton::TButton(const TRect& bounds, std::string text, uint16_t cmd, uint16_t buttonFlags)
    : TView(bounds), title(std::move(text)), command(cmd), flags(buttonFlags),
      amDefault((buttonFlags & bfDefault) != 0) {
  // Pre- and post-processing let the button see keys while another view has the focus, which its
  // hot letter needs.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

void TButton::Draw() { DrawState(down_); }

void TButton::DrawState(bool down) {
  const TWindowColors& colors = Colors();
  uint8_t face = colors.buttonNormal;
  uint8_t hot = colors.buttonHot;
  if (state & sfDisabled) {
    face = hot = colors.buttonDisabled;
  } else if (state & sfActive) {
    // The selected colour wins over the default one; in an inactive window both are left out and
    // the normal face stays.
    if (state & sfSelected)
      face = colors.buttonSelected;
    else if (amDefault)
      face = colors.buttonDefault;
  }
  uint8_t shadow = colors.buttonShadow;
  int right = size.x - 1;       // the shadow column
  int titleRow = size.y / 2 - 1;
  // The last row is left out here, as it holds only the shadow.
  for (int y = 0; y <= size.y - 2; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', face, size.x);
    b.PutAttribute(0, shadow);
    int textStart;
    if (down) {
      // Pushed in: the face moves one cell right, over its shadow.
      b.PutAttribute(1, shadow);
      textStart = 2;
    } else {
      b.PutAttribute(right, shadow);
      b.PutChar(right, y == 0 ? kShadowTop : kShadowSide);
      textStart = 1;
    }
    if (y == titleRow && !title.empty()) {
      int indent = 1;
      // Centring counts the title without its ~ marks. Width 10 and "O~K~" give right = 9 and an
      // indent of (9 - 2 - 1) / 2 = 3, so the title starts in column 4.
      if (!(flags & bfLeftJust)) indent = std::max(1, (right - CStrLen(title) - 1) / 2);
      b.MoveCStr(textStart + indent, title, face, hot);
    }
    WriteLine(0, y, size.x, 1, b);
  }
  TDrawBuffer b;
  b.MoveChar(0, ' ', shadow, 2);
  b.MoveChar(2, down ? ' ' : kShadowBottom, shadow, right - 1);
  WriteLine(0, size.y - 1, size.x, 1, b);
}

void TButton::SetState(uint16_t flag, bool enable) {
  TView::SetState(flag, enable);
  if (flag & (sfSelected | sfActive)) DrawView();
  if (flag & sfFocused) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
  // The bfDefault button does not change its role by its own focus; it follows the broadcasts of
  // the others in HandleEvent.
  if (flags & bfDefault) return;
  Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault = enable;
  DrawView();
}

void TButton::Press() {
  if (command != cmCancel) Message(owner, evBroadcast, cmRecordHistory, nullptr);
  if (flags & bfBroadcast) {
    Message(owner, evBroadcast, command, this);
  } else {
    // The command is queued as an event of its own, so it is handled after the event that pressed
    // the button.
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = this;
    PutEvent(e);
  }
}

bool TButton::PressedByKey(const TEvent& event) const {
  uint16_t key = event.keyDown.keyCode;
  if ((state & sfFocused) && (key == kbEnter || event.keyDown.CharCode() == ' ')) return true;
  char hot = HotKey(title);
  if (hot == 0) return false;
  uint16_t altCode = GetAltCode(hot);
  if (altCode != 0 && key == altCode) return true;
  // The bare letter counts only in the post-process phase, after the focused view had its chance
  // at the key. Otherwise typing in an input line would press buttons.
  return owner && owner->phase == phPostProcess && event.keyDown.CharCode() != 0 &&
         UpperCp437(event.keyDown.CharCode()) == hot;
}

void TButton::HandleEvent(TEvent& event) {
  TRect face = GetExtent();
  // The clickable face leaves out the left column, the shadow column and the bottom row: in a
  // button of 10 by 2 cells it is columns 1..8 of row 0.
  face.a.x++;
  face.b.x--;
  face.b.y--;
  if (event.what == evMouseDown && !face.Contains(MakeLocal(event.mouse.where))) {
    ClearEvent(event);  // the shadow is not the button
    return;
  }
  if (flags & bfGrabFocus) TView::HandleEvent(event);

  switch (event.what) {
    case evMouseDown:
      if (!(state & sfDisabled)) {
        // The pushed-in face reaches one cell further right, so the tracked area grows with it.
        face.b.x++;
        bool down = false;
        // Follows the mouse until the button is released, redrawing only when the pointer crosses
        // the edge of the face.
        do {
          bool inside = face.Contains(MakeLocal(event.mouse.where));
          if (inside != down) {
            down = inside;
            down_ = down;
            DrawView();
          }
        } while (MouseEvent(event, evMouseMove));
        // Releasing outside the face leaves down false, and nothing is sent.
        if (down) {
          down_ = false;
          DrawView();
          Press();
        }
      }
      ClearEvent(event);
      break;
    case evKeyDown:
      if (!(state & sfDisabled) && PressedByKey(event)) {
        Press();
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          // Enter in the dialog arrives as cmDefault; only the button holding the default role
          // answers.
          if (amDefault && !(state & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if (flags & bfDefault) {
            // A grab by another button takes the role away, a release gives it back.
            amDefault = event.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace tv
