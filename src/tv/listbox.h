// TListBox: a list viewer over a collection of strings that someone else
// owns. Its data record is a TListBoxRec.
#pragma once
#include <cstdint>

#include "tv/collection.h"
#include "tv/listviewer.h"

namespace tv {

#pragma pack(push, 1)
struct TListBoxRec {
  TCollection* items = nullptr;
  uint16_t selection = 0;
};
#pragma pack(pop)

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

  // The first maxChars bytes of the item.
  std::string GetText(int item, int maxChars) override;
  // Shows list (not owned; nullptr: nothing) with the range set to its count.
  virtual void NewList(TCollection* list);
  TCollection* List() const { return items_; }

  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

 private:
  TCollection* items_ = nullptr;
};

}  // namespace tv
