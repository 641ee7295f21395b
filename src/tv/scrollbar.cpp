/*
 * Turns clicks, thumb drags, the wheel and cursor keys into a new value. All of these end in
 * SetParams, which clamps the value, repaints and, when the value changed, calls ScrollDraw so
 * that the owner hears of it. ThumbPos maps the value to a cell and Track maps a cell back to a
 * value, both with the minimum at cell 1. During a drag dragPos_ replaces the computed cell in
 * Draw, while the value waits until the button comes up.
 */
#include "tv/scrollbar.h"

#include <algorithm>

#include "tv/arrowkeys.h"
#include "tv/commands.h"
#include "tv/group.h"
#include "tv/keys.h"

namespace tv {
namespace {

// Arrow towards the minimum, arrow towards the maximum, page area, thumb,
// and the filling of a bar that cannot move.
constexpr char kVerticalChars[] = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};    // ▲ ▼ ▒ ■ ▓
constexpr char kHorizontalChars[] = {'\x11', '\x10', '\xB1', '\xFE', '\xB2'};  // ◄ ► ▒ ■ ▓

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // The base constructor has set size by now, so IsVertical can be asked. A vertical bar follows
  // its owner's right edge and stretches with the height; a horizontal one follows the bottom edge
  // and stretches with the width.
  if (IsVertical())
    growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  else
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  eventMask |= evMouseWheel;
}

int TScrollBar::Length() const { return std::max(3, IsVertical() ? size.y : size.x); }

int TScrollBar::ThumbPos() const {
  long span = static_cast<long>(maxVal) - minVal;
  // An empty range would divide by zero below, so the thumb rests at cell 1.
  if (span <= 0) return 1;
  // Adding span / 2 rounds to the nearest cell. With Length() 10, range 0..100 and value 50: (50 *
  // 7 + 50) / 100 = 4, plus 1 is cell 5.
  return static_cast<int>(((static_cast<long>(value) - minVal) * (Length() - 3) + span / 2) / span) + 1;
}

void TScrollBar::Draw() {
  const char* chars = IsVertical() ? kVerticalChars : kHorizontalChars;
  const TWindowColors& colors = Colors();
  int last = Length() - 1;
  TDrawBuffer b;
  b.MoveChar(0, chars[0], colors.scrollBarControls, 1);
  if (maxVal == minVal) {
    b.MoveChar(1, chars[4], colors.scrollBarPage, last - 1);
  } else {
    b.MoveChar(1, chars[2], colors.scrollBarPage, last - 1);
    b.MoveChar(dragPos_ >= 0 ? dragPos_ : ThumbPos(), chars[3], colors.scrollBarControls, 1);
  }
  b.MoveChar(last, chars[1], colors.scrollBarControls, 1);
  // The buffer runs along the bar: one row, or one column of size.y rows.
  WriteBuf(0, 0, size.x, size.y, b.Data());
}

int TScrollBar::PartAt(TPoint local, int thumb) const {
  TRect area = GetExtent();
  area.Grow(1, 1);  // a little slack around the bar
  if (!area.Contains(local)) return -1;
  int mark = IsVertical() ? local.y : local.x;
  int last = Length() - 1;
  // With an empty range no thumb is drawn, so its cell counts as page area.
  if (mark == thumb && maxVal != minVal) return sbIndicator;
  int part;
  // The slack cells beyond both ends fall to the arrows.
  if (mark < 1)
    part = sbLeftArrow;
  else if (mark < thumb)
    part = sbPageLeft;
  else if (mark < last)
    part = sbPageRight;
  else
    part = sbRightArrow;
  return IsVertical() ? part + 4 : part;
}

int TScrollBar::ScrollStep(int part) {
  // Bit 1 of part tells page from arrow and bit 0 gives the direction; the 4 added for vertical
  // bars touches neither. sbPageUp is 6, binary 110: a page step, negative.
  int step = (part & 2) ? pgStep : arStep;
  return (part & 1) ? step : -step;
}

void TScrollBar::Track(TEvent& event) {
  TRect area = GetExtent();
  area.Grow(1, 1);
  int last = Length() - 1;
  int pos = ThumbPos();
  bool inside = true;
  do {
    TPoint mouse = MakeLocal(event.mouse.where);
    inside = area.Contains(mouse);
    // Outside the slack area the thumb returns to the cell of the unchanged value, and letting go
    // there keeps that value.
    int p = inside ? std::clamp(IsVertical() ? mouse.y : mouse.x, 1, std::max(1, last - 1)) : ThumbPos();
    // dragPos_ is still -1 on the first pass, so it gets set even before the mouse has moved.
    if (p != pos || dragPos_ < 0) {
      pos = p;
      dragPos_ = p;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove));
  dragPos_ = -1;
  int cells = last - 1;  // cells the thumb can stand on
  if (inside && cells > 1) {
    cells -= 1;
    long span = static_cast<long>(maxVal) - minVal;
    // The inverse of ThumbPos, with cells now counting the steps between the end cells. Cell 5
    // with 7 steps and range 0..100 gives (4 * 100 + 3) / 7 = 57.
    SetValue(static_cast<int>(((static_cast<long>(pos) - 1) * span + cells / 2) / cells + minVal));
  }
  // SetValue does not repaint an unchanged value, so this takes the thumb off its dragged cell.
  DrawView();
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      Message(owner, evBroadcast, cmScrollBarClicked, this);
      int thumb = ThumbPos();
      int clickPart = PartAt(MakeLocal(event.mouse.where), thumb);
      if (clickPart == sbIndicator) {
        Track(event);
      } else if (clickPart >= 0) {
        // Repeats while the button is held over the same part.
        do {
          // The thumb is measured again on each pass, so paging stops once it reaches the mouse.
          if (PartAt(MakeLocal(event.mouse.where), ThumbPos()) == clickPart)
            SetValue(value + ScrollStep(clickPart));
        } while (MouseEvent(event, evMouseAuto));
      }
      ClearEvent(event);
      break;
    }
    case evMouseWheel: {
      int part = (event.mouse.wheel & mwUp) ? sbLeftArrow : sbRightArrow;
      SetValue(value + ScrollStep(IsVertical() ? part + 4 : part));
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      if (!GetState(sfVisible)) break;
      int part = -1;
      int target = value;
      uint16_t key = CtrlToArrow(event.keyDown.keyCode);
      if (IsVertical()) {
        switch (key) {
          case kbUp: part = sbUpArrow; break;
          case kbDown: part = sbDownArrow; break;
          case kbPgUp: part = sbPageUp; break;
          case kbPgDn: part = sbPageDown; break;
          case kbCtrlPgUp: target = minVal; break;
          case kbCtrlPgDn: target = maxVal; break;
          default: return;
        }
      } else {
        switch (key) {
          case kbLeft: part = sbLeftArrow; break;
          case kbRight: part = sbRightArrow; break;
          case kbCtrlLeft: part = sbPageLeft; break;
          case kbCtrlRight: part = sbPageRight; break;
          case kbHome: target = minVal; break;
          case kbEnd: target = maxVal; break;
          default: return;
        }
      }
      if (part >= 0) target = value + ScrollStep(part);
      SetValue(target);
      // The key is consumed even if the value was already at its limit.
      ClearEvent(event);
      break;
    }
    default:
      break;
  }
}

void TScrollBar::ScrollDraw() { Message(owner, evBroadcast, cmScrollBarChanged, this); }

void TScrollBar::SetParams(int newValue, int newMin, int newMax, int pageStep, int arrowStep) {
  // std::clamp needs min <= max, so max is settled first.
  newMax = std::max(newMax, newMin);
  newValue = std::clamp(newValue, newMin, newMax);
  int oldValue = value;
  pgStep = pageStep;
  arStep = arrowStep;
  if (oldValue != newValue || minVal != newMin || maxVal != newMax) {
    value = newValue;
    minVal = newMin;
    maxVal = newMax;
    DrawView();
    // The fields are stored before this call because the receiver may read value back, as
    // TScroller does.
    if (oldValue != newValue) ScrollDraw();
  }
}

void TScrollBar::SetRange(int newMin, int newMax) { SetParams(value, newMin, newMax, pgStep, arStep); }
void TScrollBar::SetStep(int pageStep, int arrowStep) { SetParams(value, minVal, maxVal, pageStep, arrowStep); }
void TScrollBar::SetValue(int newValue) { SetParams(newValue, minVal, maxVal, pgStep, arStep); }

}  // namespace tv
