// TCheckBoxes: " [X] " items, each one bit of the value (item i = bit i).
#pragma once
#include "tv/cluster.h"

namespace tv {

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
};

}  // namespace tv
