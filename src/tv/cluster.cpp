/*
 * Lays out, draws and drives a block of pressable items for the derived controls. Column and Row
 * give an item's place; DrawBox paints from them and FindSel reverses them for the mouse, so all
 * must agree on the layout. HandleEvent moves sel by arrow, click or hot letter, leaves the effect
 * on value to the derived Press, and redraws.
 */
#include "tv/cluster.h"

#include <algorithm>
#include <cstring>

#include "tv/arrowkeys.h"
#include "tv/group.h"
#include "tv/keys.h"

namespace tv {

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), strings(std::move(items)) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  SetCursor(2, 0);
  ShowCursor();
}

void TCluster::GetData(void* record) { std::memcpy(record, &value, sizeof value); }

void TCluster::SetData(const void* record) {
  std::memcpy(&value, record, sizeof value);
  DrawView();
}

void TCluster::SetState(uint16_t flag, bool enable) {
  TView::SetState(flag, enable);
  if (flag == sfSelected || flag == sfFocused) DrawView();
}

// Columns are as wide as their longest text plus the icon and a gap.
int TCluster::Column(int item) const {
  int rows = std::max(size.y, 1);
  if (item < rows) return 0;
  int width = 0;
  // Starting at -6 cancels the gap added when item 0 opens the first column. With 2 rows and texts
  // of 3, 5 and 4 cells, item 2 starts at 0 + 5 + 6 = 11.
  int col = -6;
  int len = 0;
  for (int i = 0; i <= item; ++i) {
    if (i % rows == 0) {
      col += width + 6;
      width = 0;
    }
    // Past the last item len keeps its old value, so columns still advance by at least 6; the
    // search loop in FindSel relies on that to end.
    if (i < Count()) len = CStrLen(strings[static_cast<size_t>(i)]);
    width = std::max(width, len);
  }
  return col;
}

int TCluster::FindSel(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  int rows = std::max(size.y, 1);
  int i = 0;
  while (local.x >= Column(i + rows)) i += rows;
  // The gap after a text belongs to the column on its left; a cell below the last item yields -1.
  int s = i + local.y;
  return s < Count() ? s : -1;
}

void TCluster::DrawBox(std::string_view icon, std::string_view marker) {
  const TWindowColors& colors = Colors();
  int rows = std::max(size.y, 1);
  for (int row = 0; row < size.y; ++row) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', colors.clusterNormal, size.x);
    for (int item = row; item < Count(); item += rows) {
      int col = Column(item);
      if (col >= size.x) break;
      uint8_t color = (item == sel && (state & sfFocused)) ? colors.clusterSelected : colors.clusterNormal;
      b.MoveChar(col, ' ', color, size.x - col);
      b.MoveCStr(col, icon, color, colors.clusterHot);
      b.PutChar(col + 2, marker[Mark(item) ? 1 : 0]);
      b.MoveCStr(col + 5, strings[static_cast<size_t>(item)], color, colors.clusterHot);
    }
    WriteLine(0, row, size.x, 1, b);
  }
  SetCursor(Column(sel) + 2, Row(sel));
}

void TCluster::MoveSel(int item) {
  sel = item;
  MovedTo(sel);
  DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(options & ofSelectable) || Count() == 0) return;
  if (event.what == evMouseDown) {
    int item = FindSel(MakeLocal(event.mouse.where));
    // A press on empty space leaves sel as it was.
    if (item >= 0) sel = item;
    DrawView();
    do {
      if (FindSel(MakeLocal(event.mouse.where)) == sel)
        ShowCursor();
      else
        HideCursor();
    } while (MouseEvent(event, evMouseMove));
    ShowCursor();
    // Only a release over sel counts, so dragging off the item before letting go cancels the
    // press.
    if (FindSel(MakeLocal(event.mouse.where)) == sel) {
      Press(sel);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;

  int rows = std::max(size.y, 1);
  bool focused = (state & sfFocused) != 0;
  switch (CtrlToArrow(event.keyDown.keyCode)) {
    case kbUp:
      if (focused) {
        MoveSel(sel > 0 ? sel - 1 : Count() - 1);
        ClearEvent(event);
      }
      return;
    case kbDown:
      if (focused) {
        MoveSel(sel + 1 < Count() ? sel + 1 : 0);
        ClearEvent(event);
      }
      return;
    case kbRight:
      if (focused) {
        int s = sel + rows;
        if (s >= Count()) {
          // Past the last column the cursor goes to the first one, a row down: with 3 rows and 7
          // items, 6 leads to 7 % 3 = 1.
          s = (sel + 1) % rows;
          if (s >= Count()) s = 0;
        }
        MoveSel(s);
        ClearEvent(event);
      }
      return;
    case kbLeft:
      if (focused) {
        int s;
        if (sel > 0) {
          s = sel - rows;
          if (s < 0) {
            // With 3 rows and 7 items, going left from 1 gives 9 + 1 - 1 = 9, past the end, and
            // one step back by rows lands on 6.
            s = ((Count() + rows - 1) / rows) * rows + sel - 1;  // last column, row above
            while (s >= Count()) s -= rows;
          }
        } else {
          s = Count() - 1;
        }
        MoveSel(s);
        ClearEvent(event);
      }
      return;
    default:
      break;
  }

  char ch = event.keyDown.CharCode();
  for (int i = 0; i < Count(); ++i) {
    char hot = HotKey(strings[static_cast<size_t>(i)]);
    if (hot == 0) continue;
    uint16_t altCode = GetAltCode(hot);
    bool altHit = altCode != 0 && event.keyDown.keyCode == altCode;
    // A plain letter counts only with the focus or in the owner's post-process phase; the Alt code
    // works without either.
    bool plainHit = ((owner && owner->phase == phPostProcess) || focused) && ch != 0 && UpperCp437(ch) == hot;
    if (altHit || plainHit) {
      if (Focus()) {
        sel = i;
        MovedTo(sel);
        Press(sel);
        DrawView();
      }
      ClearEvent(event);
      return;
    }
  }
  if (ch == ' ' && focused) {
    Press(sel);
    DrawView();
    ClearEvent(event);
  }
}

}  // namespace tv
