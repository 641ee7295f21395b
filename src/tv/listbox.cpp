/*
 * Feeds a borrowed collection to the list viewer; its record carries the collection pointer and
 * focused index, not the strings.
 */
#include "tv/listbox.h"

#include <cstring>

namespace tv {

TListBox::TListBox(const TRect& bounds, int columns, TScrollBar* vBar)
    : TListViewer(bounds, columns, nullptr, vBar) {
  SetRange(0);
}

std::string TListBox::GetText(int item, int maxChars) {
  if (!items_ || maxChars <= 0) return {};
  const std::string& text = items_->At(item);
  return text.substr(0, static_cast<size_t>(maxChars));
}

void TListBox::NewList(TCollection* list) {
  items_ = list;
  SetRange(list ? list->Count() : 0);
  if (range > 0) FocusItem(0);
  DrawView();
}

size_t TListBox::DataSize() { return sizeof(TListBoxRec); }

void TListBox::GetData(void* record) {
  TListBoxRec rec;
  rec.items = items_;
  rec.selection = static_cast<uint16_t>(focused);
  std::memcpy(record, &rec, sizeof rec);
}

void TListBox::SetData(const void* record) {
  TListBoxRec rec;
  std::memcpy(&rec, record, sizeof rec);
  NewList(rec.items);
  // This must follow NewList, which has just focused item 0. FocusItemNum clamps a saved selection
  // that is past the new list's end.
  FocusItemNum(rec.selection);
  DrawView();
}

}  // namespace tv
