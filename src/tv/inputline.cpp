/*
 * Edits one line of text in a view that scrolls sideways. data holds the text, curPos the cursor
 * and firstPos the first character shown, while selStart and selEnd bound the selection, which is
 * empty when they are equal. HandleEvent() lets TView act first, does nothing more unless the line
 * is selected, and passes keys to HandleKey() and mouse presses to TrackMouse(), which runs its
 * own loop. Column 0 and the last column are kept for the scroll arrows, so text starts at column
 * 1.
 */
#include "tv/inputline.h"

#include <algorithm>
#include <cstring>

#include "tv/arrowkeys.h"
#include "tv/keys.h"

namespace tv {
namespace {

constexpr char kLeftArrow = '\x11';   // ◄ more text to the left
constexpr char kRightArrow = '\x10';  // ► more text to the right
constexpr char kCtrlY = 'Y' - '@';    // clears the line

// Keys that extend the selection when Shift is held.
bool IsPadKey(uint16_t key) {
  return key == kbLeft || key == kbRight || key == kbHome || key == kbEnd;
}

}  // namespace

// maxLen stops at 255 because GetData() stores the length in a single byte.
TInputLine::TInputLine(const TRect& bounds, int maximum)
    : TView(bounds), maxLen(std::clamp(maximum, 1, 255)) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return firstPos > 0;
  // With size.x 10 and firstPos 0, eight characters fit: length 8 gives 10 > 10, false, and length
  // 9 gives 11 > 10, true.
  if (delta > 0) return Length() - firstPos + 2 > size.x;
  return false;
}

void TInputLine::Draw() {
  const TWindowColors& colors = Colors();
  uint8_t color = colors.inputNormal;
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  int visible = std::max(size.x - 2, 0);
  if (firstPos < Length())
    b.MoveStr(1, std::string_view(data).substr(static_cast<size_t>(firstPos), static_cast<size_t>(visible)), color);
  if (CanScroll(1)) b.MoveChar(size.x - 1, kRightArrow, colors.inputArrows, 1);
  if (state & sfSelected) {
    if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, colors.inputArrows, 1);
    // The selection is cut to the visible part: firstPos 3 and a selection from 1 to 6 give l 0
    // and r 3, so columns 1 to 3 are coloured.
    int l = std::max(selStart - firstPos, 0);
    int r = std::min(selEnd - firstPos, visible);
    if (l < r) b.MoveChar(l + 1, 0, colors.inputSelected, r - l);
  }
  WriteLine(0, 0, size.x, size.y, b);
  SetCursor(curPos - firstPos + 1, 0);
}

void TInputLine::SelectAll(bool enable) {
  selStart = 0;
  selEnd = enable ? Length() : 0;
  curPos = selEnd;
  // A curPos of 12 in a width of 10 gives 4, which puts the cursor in the last column, 12 - 4 + 1
  // = 9.
  firstPos = std::max(0, curPos - size.x + 2);
  DrawView();
}

void TInputLine::SetText(std::string_view text) {
  data.assign(text.substr(0, static_cast<size_t>(maxLen)));
  SelectAll(false);
}

void TInputLine::GetData(void* record) {
  auto* bytes = static_cast<uint8_t*>(record);
  // Clears the whole record first, so no bytes of a longer earlier text remain behind the new one.
  std::memset(bytes, 0, DataSize());
  bytes[0] = static_cast<uint8_t>(Length());
  std::memcpy(bytes + 1, data.data(), data.size());
}

void TInputLine::SetData(const void* record) {
  const auto* bytes = static_cast<const uint8_t*>(record);
  int length = std::min<int>(bytes[0], maxLen);
  data.assign(reinterpret_cast<const char*>(bytes + 1), static_cast<size_t>(length));
  SelectAll(GetState(sfSelected));
}

void TInputLine::SetState(uint16_t flag, bool enable) {
  TView::SetState(flag, enable);
  if (flag == sfSelected || (flag == sfActive && (state & sfSelected))) SelectAll(enable);
}

int TInputLine::MouseDelta(const TEvent& event) const {
  TPoint mouse = MakeLocal(event.mouse.where);
  if (mouse.x <= 0) return -1;
  if (mouse.x >= size.x - 1) return 1;
  return 0;
}

int TInputLine::MousePos(const TEvent& event) const {
  TPoint mouse = MakeLocal(event.mouse.where);
  // Column 1 is the first visible character: with firstPos 4, column 3 gives 3 + 4 - 1 = 6.
  int pos = std::max(mouse.x, 1) + firstPos - 1;
  return std::clamp(pos, 0, Length());
}

void TInputLine::AdjustSelectBlock() {
  selStart = std::min(curPos, anchor_);
  selEnd = std::max(curPos, anchor_);
}

void TInputLine::DeleteSelection() {
  if (selStart >= selEnd) return;
  data.erase(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart));
  curPos = selStart;
  selStart = selEnd = 0;
}

void TInputLine::InsertChar(char ch) {
  // Goes first so that typing replaces the selection, which also makes room in a full line.
  DeleteSelection();
  bool overwrite = (state & sfCursorIns) != 0;
  // Erasing before the length test lets a full line still be overtyped.
  if (overwrite && curPos < Length()) data.erase(static_cast<size_t>(curPos), 1);
  if (Length() >= maxLen) return;  // full: the key is dropped
  if (firstPos > curPos) firstPos = curPos;
  data.insert(data.begin() + curPos, ch);
  ++curPos;
}

void TInputLine::KeepCursorInView() {
  firstPos = std::min(firstPos, curPos);
  firstPos = std::max(firstPos, curPos - size.x + 2);
  firstPos = std::max(firstPos, 0);
}

void TInputLine::TrackMouse(TEvent& event) {
  int delta = MouseDelta(event);
  if (CanScroll(delta)) {
    // Held on an arrow: scroll while the button is down.
    do {
      if (CanScroll(delta)) {
        firstPos += delta;
        DrawView();
      }
    } while (MouseEvent(event, evMouseAuto));
  } else if (event.mouse.doubleClick) {
    SelectAll(true);
  } else {
    anchor_ = MousePos(event);
    do {
      // Only the repeat events scroll; plain movement past the edge just extends the selection.
      if (event.what == evMouseAuto) {
        delta = MouseDelta(event);
        if (CanScroll(delta)) firstPos += delta;
      }
      curPos = MousePos(event);
      AdjustSelectBlock();
      DrawView();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
  }
}

// Returns false for keys the line does not use.
bool TInputLine::HandleKey(const TKeyDownEvent& keyEvent) {
  uint16_t key = CtrlToArrow(keyEvent.keyCode);
  bool extend = IsPadKey(key) && (keyEvent.controlKeyState & kbShift) != 0;
  if (extend && selStart == selEnd) anchor_ = curPos;
  // The anchor is the end away from the cursor: with 2 to 5 selected and the cursor at 5 it is 2,
  // so Shift-Left leaves 2 to 4.
  if (extend && selStart != selEnd) anchor_ = (curPos == selStart) ? selEnd : selStart;
  switch (key) {
    case kbLeft:
      if (curPos > 0) --curPos;
      break;
    case kbRight:
      if (curPos < Length()) ++curPos;
      break;
    case kbHome:
      curPos = 0;
      break;
    case kbEnd:
      curPos = Length();
      break;
    case kbBack:
      if (selStart < selEnd) {
        DeleteSelection();
      } else if (curPos > 0) {
        data.erase(static_cast<size_t>(curPos - 1), 1);
        --curPos;
        // Scrolls back along with the deletion, so the text before the cursor stays in sight.
        if (firstPos > 0) --firstPos;
      }
      break;
    case kbDel:
      // Without a selection Del marks one character and lets DeleteSelection() remove it.
      if (selStart == selEnd && curPos < Length()) {
        selStart = curPos;
        selEnd = curPos + 1;
      }
      DeleteSelection();
      break;
    case kbIns:
      SetState(sfCursorIns, !(state & sfCursorIns));
      break;
    default: {
      auto ch = static_cast<uint8_t>(keyEvent.CharCode());
      if (IsTypedChar(keyEvent.keyCode)) {
        InsertChar(static_cast<char>(ch));
      } else if (ch == kCtrlY) {
        data.clear();
        curPos = 0;
      } else {
        // Leaves before the selection is dropped below, so an unused key changes nothing.
        return false;
      }
    }
  }
  if (extend) {
    AdjustSelectBlock();
  } else {
    selStart = selEnd = 0;
  }
  KeepCursorInView();
  return true;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(state & sfSelected)) return;
  if (event.what == evMouseDown) {
    TrackMouse(event);
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    if (HandleKey(event.keyDown)) {
      DrawView();
      ClearEvent(event);
    }
  }
}

}  // namespace tv
