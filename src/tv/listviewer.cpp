/*
 * Keeps three values in step: the focused item, the first item shown and the vertical bar's value.
 * Keys, wheel, mouse and bar broadcasts work out a wanted item and pass it through the clamping
 * FocusItemNum to FocusItem, which scrolls and redraws. The bar answers each change with a
 * broadcast that returns to HandleEvent, so both ends compare values before acting.
 */
#include "tv/listviewer.h"

#include <algorithm>

#include "tv/arrowkeys.h"
#include "tv/commands.h"
#include "tv/group.h"
#include "tv/keys.h"

namespace tv {
namespace {

constexpr char kSeparator = '\xB3';  // │
// Auto-repeat events to wait, while the mouse is held outside, before the
// focus moves on by one more item.
constexpr int kAutosToSkip = 4;

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int columns, TScrollBar* hBar, TScrollBar* vBar)
    : TView(bounds), hScrollBar(hBar), vScrollBar(vBar), numCols(std::max(columns, 1)) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
  UpdateScrollSteps();
}

// One column pages by a row less than the view, so one line stays visible as context; several
// columns page by the whole view and step by a column. With 10 rows, one column gives steps 9 and
// 1, three columns give 30 and 10.
void TListViewer::UpdateScrollSteps() {
  if (vScrollBar) {
    if (numCols == 1)
      vScrollBar->SetStep(std::max(size.y - 1, 1), 1);
    else
      vScrollBar->SetStep(size.y * numCols, size.y);
  }
  if (hScrollBar) hScrollBar->SetStep(size.x / numCols, 1);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  UpdateScrollSteps();
  // A smaller view may have pushed the focused item out of sight; focusing it again scrolls it
  // back.
  if (range > 0) FocusItem(focused);
}

std::string TListViewer::GetText(int /*item*/, int /*maxChars*/) { return {}; }

bool TListViewer::IsSelected(int item) { return item == focused; }

void TListViewer::Draw() {
  const TWindowColors& colors = Colors();
  bool active = GetState(sfSelected | sfActive);
  int indent = hScrollBar ? hScrollBar->value : 0;
  int colWidth = ColumnWidth();
  for (int row = 0; row < size.y; ++row) {
    TDrawBuffer b;
    for (int col = 0; col < numCols; ++col) {
      // Items run down each column first. With 5 rows and topItem 10, row 2 of column 1 shows item
      // 1 * 5 + 2 + 10 = 17. ItemAt does the reverse, so the two must change together.
      int item = col * size.y + row + topItem;
      int x = col * colWidth;
      uint8_t color = colors.listNormal;
      if (active && item == focused && range > 0) {
        color = colors.listFocused;
        SetCursor(x + 1, row);
      } else if (item < range && IsSelected(item)) {
        color = colors.listSelected;
      }
      b.MoveChar(x, ' ', color, colWidth);
      if (item < range) {
        // Asks for the scrolled-off part as well, so that a full column of text remains after
        // indent bytes are cut from the front.
        std::string text = GetText(item, colWidth + indent);
        if (static_cast<int>(text.size()) > indent)
          b.MoveStr(x + 1, std::string_view(text).substr(indent, colWidth), color);
      }
      // Drawn after the text, because a long text runs over this last cell.
      b.MoveChar(x + colWidth - 1, kSeparator, colors.listDivider, 1);
    }
    WriteLine(0, row, size.x, 1, b);
  }
}

void TListViewer::FocusItem(int item) {
  // Set before the scroll bar is touched: the bar's broadcast arrives while this call is still
  // running, and HandleEvent ignores it only if the value already equals focused.
  focused = item;
  int visible = size.y * numCols;
  if (item < topItem) {
    topItem = numCols == 1 ? item : item - item % size.y;
  } else if (item >= topItem + visible) {
    // Scrolls just far enough. With 10 rows, item 25 in one column gives topItem 16; item 47 in
    // three columns gives 47 - 7 - 20 = 20, so that its column becomes the last one. Several
    // columns thus move by whole columns.
    topItem = numCols == 1 ? item - size.y + 1 : item - item % size.y - size.y * (numCols - 1);
  }
  topItem = std::max(topItem, 0);
  if (vScrollBar && vScrollBar->value != item)
    vScrollBar->SetValue(item);  // its broadcast comes back here
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  if (range <= 0) return;
  FocusItem(std::clamp(item, 0, range - 1));
}

bool TListViewer::SelectItem(int /*item*/) {
  return Message(owner, evBroadcast, cmListItemSelected, this) != nullptr;
}

void TListViewer::SetRange(int newRange) {
  range = std::max(newRange, 0);
  // Corrected before the bar gets its parameters: shrinking from 10 items to 4 with item 9 focused
  // moves the focus to 3. An empty list leaves it at 0, so code that uses focused must also check
  // range.
  if (focused >= range) focused = std::max(range - 1, 0);
  if (range == 0) topItem = 0;
  if (vScrollBar)
    vScrollBar->SetParams(focused, 0, std::max(range - 1, 0), vScrollBar->pgStep, vScrollBar->arStep);
  if (range > 0)
    FocusItem(focused);  // keeps the focus in view after the list shrank
  else
    DrawView();
}

int TListViewer::ItemAt(TPoint local) const {
  // May lie past the last item when the click hits empty space; FocusItemNum clamps it.
  return local.y + size.y * (local.x / ColumnWidth()) + topItem;
}

void TListViewer::TrackMouse(TEvent& event) {
  int oldItem = focused;
  int newItem = MouseInView(event.mouse.where) ? ItemAt(MakeLocal(event.mouse.where)) : focused;
  int autos = 0;
  // Each pass focuses the item found by the previous one, then looks at the new mouse position.
  // The call after the loop applies the last item found.
  do {
    if (newItem != oldItem) FocusItemNum(newItem);
    oldItem = newItem;
    TPoint mouse = MakeLocal(event.mouse.where);
    if (MouseInView(event.mouse.where)) {
      newItem = ItemAt(mouse);
    } else if (event.what == evMouseAuto && ++autos >= kAutosToSkip) {
      // Held above, below or beside the list: scroll on.
      autos = 0;
      if (numCols == 1) {
        if (mouse.y < 0) newItem = focused - 1;
        else if (mouse.y >= size.y) newItem = focused + 1;
      } else {
        // Beside the list the focus moves by a column; above or below, it goes to the end of its
        // own column. With 10 rows and item 23 focused, above gives 20 and below gives 29.
        if (mouse.x < 0) newItem = focused - size.y;
        else if (mouse.x >= size.x) newItem = focused + size.y;
        else if (mouse.y < 0) newItem = focused - focused % size.y;
        else if (mouse.y >= size.y) newItem = focused - focused % size.y + size.y - 1;
      }
    }
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  FocusItemNum(newItem);
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      // Saved first, because TrackMouse reads further mouse events into the same event.
      bool doubleClick = event.mouse.doubleClick;
      TrackMouse(event);
      if (doubleClick && focused < range) SelectItem(focused);
      ClearEvent(event);
      break;
    }
    case evMouseWheel:
      if (range > 0) {
        FocusItemNum(focused + ((event.mouse.wheel & mwUp) ? -1 : 1));
        ClearEvent(event);
      }
      break;
    case evKeyDown: {
      if (event.keyDown.keyCode == kbEnter) {
        if (focused < range && SelectItem(focused)) ClearEvent(event);
        return;
      }
      if (event.keyDown.CharCode() == ' ' && focused < range) {
        SelectItem(focused);
        ClearEvent(event);
        return;
      }
      int page = size.y * numCols;
      int newItem;
      switch (CtrlToArrow(event.keyDown.keyCode)) {
        case kbUp: newItem = focused - 1; break;
        case kbDown: newItem = focused + 1; break;
        case kbRight:
          if (numCols == 1) return;
          newItem = focused + size.y;
          break;
        case kbLeft:
          if (numCols == 1) return;
          newItem = focused - size.y;
          break;
        case kbPgDn: newItem = focused + page; break;
        case kbPgUp: newItem = focused - page; break;
        // Home and End stay within the visible page; Ctrl+PgUp and Ctrl+PgDn reach the ends of the
        // list. Targets outside the list are clamped below.
        case kbHome: newItem = topItem; break;
        case kbEnd: newItem = topItem + page - 1; break;
        case kbCtrlPgDn: newItem = range - 1; break;
        case kbCtrlPgUp: newItem = 0; break;
        default: return;
      }
      FocusItemNum(newItem);
      ClearEvent(event);
      break;
    }
    case evBroadcast:
      if (!(options & ofSelectable)) break;
      if (event.message.command == cmScrollBarClicked &&
          (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        Focus();
      } else if (event.message.command == cmScrollBarChanged) {
        if (vScrollBar && event.message.infoPtr == vScrollBar) {
          if (vScrollBar->value != focused) FocusItemNum(vScrollBar->value);
        } else if (hScrollBar && event.message.infoPtr == hScrollBar) {
          // Only the indent changed, and Draw reads it from the bar.
          DrawView();
        }
      }
      break;
    default:
      break;
  }
}

void TListViewer::ShowScrollBar(TScrollBar* bar) {
  if (!bar) return;
  if (GetState(sfActive) && GetState(sfVisible))
    bar->Show();
  else
    bar->Hide();
}

void TListViewer::SetState(uint16_t flag, bool enable) {
  TView::SetState(flag, enable);
  if (flag & (sfSelected | sfActive | sfVisible)) {
    ShowScrollBar(hScrollBar);
    ShowScrollBar(vScrollBar);
    DrawView();
  }
}

}  // namespace tv
