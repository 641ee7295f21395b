// TWindow: frame, title and the window commands.
#include "tv/window.h"

#include <cstdint>

#include "tv/commands.h"
#include "tv/frame.h"
#include "tv/keys.h"
#include "tv/scrollbar.h"

namespace tv {

// Builds a framed group and turns commands, Tab keys and number broadcasts into dragging, zooming,
// closing and focus changes. HandleEvent passes each event to the group first, then acts on what
// is left in it through DragView, Zoom, Close, FocusNext or Select. zoomRect starts as the initial
// bounds, so Zoom has a rectangle to return to before it has saved one.
TWindow::TWindow(const TRect& bounds, std::string_view aTitle, int aNumber)
    : TGroup(bounds), zoomRect(bounds), number(aNumber), title(aTitle) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = 0;  // windows keep their place when the screen changes its size
  frame = new TFrame(GetExtent());
  Insert(frame);
}

void TWindow::SetTitle(std::string_view newTitle) {
  title = newTitle;
  DrawView();
}

TScrollBar* TWindow::StandardScrollBar(uint16_t barOptions) {
  TRect r = GetExtent();
  // In a 40x12 window the vertical bar gets (39,1)-(40,11) and the horizontal one (2,11)-(38,12).
  if ((barOptions & sbVertical) != 0)
    r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
  else
    r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
  auto* bar = new TScrollBar(r);
  Insert(bar);
  if ((barOptions & sbHandleKeyboard) != 0) bar->options |= ofPostProcess;
  return bar;
}

void TWindow::Close() {
  // Only Valid() is asked here; the wfClose flag is tested in HandleEvent before the call.
  if (Valid(cmClose)) {
    frame = nullptr;
    Destroy(this);
  }
}

void TWindow::Zoom() {
  TPoint minSize, maxSize;
  SizeLimits(minSize, maxSize);
  if (size != maxSize) {
    zoomRect = GetBounds();
    Locate(TRect(0, 0, maxSize.x, maxSize.y));
  } else {
    Locate(zoomRect);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = kMinSize;
}

void TWindow::SetState(uint16_t flag, bool enable) {
  TGroup::SetState(flag, enable);
  // The nested call carries sfActive alone, so it does not recurse again.
  if ((flag & sfSelected) != 0) SetState(sfActive, enable);
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  auto forUs = [&] {
    return event.message.infoPtr == nullptr || event.message.infoPtr == this;
  };
  switch (event.what) {
    case evCommand:
      switch (event.message.command) {
        case cmResize:
          if ((flags & (wfMove | wfGrow)) != 0 && owner != nullptr) {
            TPoint minSize, maxSize;
            SizeLimits(minSize, maxSize);
            ClearEvent(event);
            // wfMove and wfGrow have the same bits as dmDragMove and dmDragGrow, so the flags go
            // straight into the mode: 0x20 | 0x03 = 0x23 by default.
            DragView(event, dragMode | (flags & (wfMove | wfGrow)), owner->GetExtent(), minSize,
                     maxSize);
            ClearEvent(event);
          }
          break;
        case cmClose:
          if ((flags & wfClose) != 0 && forUs()) {
            ClearEvent(event);
            // A modal window is not destroyed here; cmCancel is queued instead, so that its modal
            // loop can end first.
            if (GetState(sfModal)) {
              TEvent cancel;
              cancel.what = evCommand;
              cancel.message.command = cmCancel;
              PutEvent(cancel);
            } else {
              Close();  // may delete us: nothing after this
            }
            return;
          }
          break;
        case cmZoom:
          if ((flags & wfZoom) != 0 && forUs()) {
            ClearEvent(event);
            Zoom();
          }
          break;
        default: break;
      }
      break;
    case evKeyDown:
      if (event.keyDown.keyCode == kbTab) {
        FocusNext(true);
        ClearEvent(event);
      } else if (event.keyDown.keyCode == kbShiftTab) {
        FocusNext(false);
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      // infoPtr carries the window number itself here, not an address.
      if (event.message.command == cmSelectWindowNum &&
          reinterpret_cast<intptr_t>(event.message.infoPtr) == number &&
          (options & ofSelectable) != 0) {
        Select();
        ClearEvent(event);
      }
      break;
    default: break;
  }
}

}  // namespace tv
