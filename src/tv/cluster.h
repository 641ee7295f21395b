// TCluster: a group of items in columns (filled top to bottom, then the next
// column) of which one has the cursor (sel). Space, a click or an item's hot
// letter presses an item; what pressing means, and what the mark shows, is up
// to the derived cluster. Its data record is a uint16_t (value).
#pragma once
#include <string>
#include <vector>

#include "tv/view.h"

namespace tv {

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> strings);

  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flag, bool enable) override;

  size_t DataSize() override { return sizeof(uint16_t); }
  void GetData(void* record) override;
  void SetData(const void* record) override;

  // Whether item is marked (ticked, chosen).
  virtual bool Mark(int item) = 0;
  // What a press of item does.
  virtual void Press(int item) = 0;
  // The cursor moved to item by the arrow keys.
  virtual void MovedTo(int item) {}

  int Count() const { return static_cast<int>(strings.size()); }

  uint16_t value = 0;
  int sel = 0;
  std::vector<std::string> strings;

 protected:
  // Draws every item as icon (5 cells, e.g. " [ ] ") with the marker's
  // character for Mark() in its third cell, then the item's text.
  void DrawBox(std::string_view icon, std::string_view marker);
  int Column(int item) const;
  int Row(int item) const { return item % std::max(size.y, 1); }
  int FindSel(TPoint local) const;

 private:
  void MoveSel(int item);
};

}  // namespace tv
