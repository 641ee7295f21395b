// TRadioButtons: " (•) " items of which exactly one is chosen; the value is
// its index. Moving the cursor with the arrow keys chooses as well.
#pragma once
#include "tv/cluster.h"

namespace tv {

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
  void MovedTo(int item) override;
  void SetData(const void* record) override;
};

}  // namespace tv
