// The screen buffer: W x H cells of a CP437 byte and an attribute byte
// (foreground low nibble, background high nibble, BIOS colour order).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tv/objects.h"

namespace tv {

struct TScreenCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const TScreenCell&, const TScreenCell&) = default;
};

class TScreenBuffer {
 public:
  TScreenBuffer() = default;
  TScreenBuffer(int width, int height) { Resize(width, height); }
  void Resize(int width, int height) {
    width_ = width; height_ = height;
    cells_.assign(static_cast<size_t>(width) * height, TScreenCell{});
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TScreenCell& At(int x, int y) { return cells_[static_cast<size_t>(y) * width_ + x]; }
  const TScreenCell& At(int x, int y) const { return cells_[static_cast<size_t>(y) * width_ + x]; }
  const TScreenCell* Row(int y) const { return &cells_[static_cast<size_t>(y) * width_]; }
  TScreenCell* Row(int y) { return &cells_[static_cast<size_t>(y) * width_]; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<TScreenCell> cells_;
};

}  // namespace tv
