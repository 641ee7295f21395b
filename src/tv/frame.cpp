// Drawing the window border and the mouse on it.
#include "tv/frame.h"

#include <algorithm>

#include "tv/commands.h"
#include "tv/window.h"

namespace tv {
namespace {

// Paints the border, title and icons of the owning window and turns mouse presses on them into
// commands or drags. Draw and HandleEvent both read the window's flags and take the icon columns
// from kCloseIconX and ZoomIconX, so an icon is hit where it was painted. Closing and zooming are
// queued as commands, while moving and resizing call DragView at once. With an owner that is not a
// TWindow, a plain border is drawn and presses are ignored.
struct TFrameChars {
  char topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};
// CP437 line-drawing characters, in the member order of TFrameChars.
constexpr TFrameChars kSingle{'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'};
constexpr TFrameChars kDouble{'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'};

// The tildes switch between the two colours given to MoveCStr and take no cell, so this icon is
// three cells wide.
constexpr char kCloseIcon[] = "[~\xFE~]";
constexpr char kZoomIcon[] = "[~\x18~]";
constexpr char kUnzoomIcon[] = "[~\x12~]";
constexpr char kGrowIcon[] = "~\xC4\xD9~";

// Waits for the mouse button to come up; true when it is released on the
// icon that was pressed (a global rectangle).
bool TrackIcon(TView& view, TEvent& event, const TRect& icon) {
  // MouseEvent refills event on each pass; when the loop ends, event holds the release, whose
  // position decides.
  while (view.MouseEvent(event, evMouseMove | evMouseAuto)) {
  }
  return icon.Contains(event.mouse.where);
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

void TFrame::SetState(uint16_t flag, bool enable) {
  TView::SetState(flag, enable);
  // Colour and line style depend on these two states, so a change of either needs a repaint.
  if ((flag & (sfActive | sfDragging)) != 0) DrawView();
}

void TFrame::Draw() {
  auto* window = dynamic_cast<TWindow*>(owner);
  const TWindowColors& c = Colors();
  const bool dragging = GetState(sfDragging);
  // Dragging overrides active: the border turns single and the icons disappear until the drag
  // ends.
  const bool active = GetState(sfActive) && !dragging;
  const uint8_t frameAttr = dragging ? c.frameIcon : active ? c.frameActive : c.framePassive;
  const uint8_t titleAttr = frameAttr;
  const TFrameChars& f = active ? kDouble : kSingle;
  const uint8_t flags = window != nullptr ? window->flags : 0;
  TDrawBuffer b;

  // Top line: border, title, icons.
  b.MoveChar(0, f.horizontal, frameAttr, size.x);
  b.PutChar(0, f.topLeft);
  b.PutChar(size.x - 1, f.topRight);
  if (window != nullptr && !window->title.empty()) {
    // At least 10 cells stay free for corners and icons. In a width of 40, a 12-character title
    // starts at 14, with blanks at 13 and 26.
    int l = std::clamp(static_cast<int>(window->title.size()), 0, std::max(0, size.x - 10));
    int i = (size.x - l) / 2;
    b.MoveChar(i - 1, ' ', titleAttr, 1);
    b.MoveStr(i, std::string_view(window->title).substr(0, l), titleAttr);
    b.MoveChar(i + l, ' ', titleAttr, 1);
  }
  if (window != nullptr && window->number != wnNoNumber && window->number < 10) {
    // The number moves left to make room for the zoom icon: in a width of 40 it stands at 33
    // instead of 37.
    int x = size.x - ((flags & wfZoom) != 0 ? 7 : 3);
    b.PutChar(x, static_cast<char>('0' + window->number));
  }
  if (active) {
    if ((flags & wfClose) != 0) b.MoveCStr(kCloseIconX, kCloseIcon, frameAttr, c.frameIcon);
    if ((flags & wfZoom) != 0) {
      TPoint minSize, maxSize;
      // No null check is needed, since flags is 0 without a window.
      window->SizeLimits(minSize, maxSize);
      const char* icon = window->size == maxSize ? kUnzoomIcon : kZoomIcon;
      b.MoveCStr(ZoomIconX(), icon, frameAttr, c.frameIcon);
    }
  }
  WriteLine(0, 0, size.x, 1, b);

  // Sides and the interior.
  b.MoveChar(0, ' ', frameAttr, size.x);
  b.PutChar(0, f.vertical);
  b.PutChar(size.x - 1, f.vertical);
  WriteLine(0, 1, size.x, size.y - 2, b);

  // Bottom line with the resize corner.
  b.MoveChar(0, f.horizontal, frameAttr, size.x);
  b.PutChar(0, f.bottomLeft);
  b.PutChar(size.x - 1, f.bottomRight);
  // Drawn after the corner, which it replaces together with the cell to its left.
  if (active && (flags & wfGrow) != 0) b.MoveCStr(size.x - 2, kGrowIcon, frameAttr, c.frameIcon);
  if (size.y > 1) WriteLine(0, size.y - 1, size.x, 1, b);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* window = dynamic_cast<TWindow*>(owner);
  if (event.what != evMouseDown || window == nullptr) return;
  const TPoint p = MakeLocal(event.mouse.where);
  const bool active = GetState(sfActive);
  auto sendCommand = [&](uint16_t command) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = window;
    PutEvent(e);
  };
  auto dragLimits = [&]() {
    return window->owner != nullptr ? window->owner->GetExtent() : window->GetBounds();
  };
  if (p.y == 0) {
    // The rectangles are global because event.mouse.where is, and TrackIcon compares later
    // positions with them too.
    const TPoint corner = MakeGlobal({0, 0});
    TRect closeIcon(corner.x + kCloseIconX, corner.y, corner.x + kCloseIconX + kIconWidth,
                    corner.y + 1);
    TRect zoomIcon(corner.x + ZoomIconX(), corner.y, corner.x + ZoomIconX() + kIconWidth,
                   corner.y + 1);
    if (active && (window->flags & wfClose) != 0 && closeIcon.Contains(event.mouse.where)) {
      if (TrackIcon(*this, event, closeIcon)) sendCommand(cmClose);
    } else if (active && (window->flags & wfZoom) != 0 &&
               (zoomIcon.Contains(event.mouse.where) || event.mouse.doubleClick)) {
      // A double click zooms from anywhere on the top line outside an active close icon, without
      // waiting for the release.
      if (event.mouse.doubleClick || TrackIcon(*this, event, zoomIcon)) sendCommand(cmZoom);
    } else if ((window->flags & wfMove) != 0) {
      TPoint minSize, maxSize;
      window->SizeLimits(minSize, maxSize);
      window->DragView(event, window->dragMode | dmDragMove, dragLimits(), minSize, maxSize);
    }
    // Every press on the top line is used up here, even one that led to no action.
    ClearEvent(event);
  } else if (active && p.y == size.y - 1 && p.x >= size.x - 2 && (window->flags & wfGrow) != 0) {
    TPoint minSize, maxSize;
    window->SizeLimits(minSize, maxSize);
    window->DragView(event, window->dragMode | dmDragGrow, dragLimits(), minSize, maxSize);
    ClearEvent(event);
  }
}

}  // namespace tv
