// A progress line on a terminal: rewritten in place, at most every 100 ms,
// and cleared before anything else is written to its stream or when the
// object goes. On a stream that is no terminal nothing is written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/output.h"

class TProgressLine {
 public:
  explicit TProgressLine(TCliOutput& stream);
  ~TProgressLine();
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;

  // text (UTF-8, shown safely) cut to the width, unless the last one was
  // shown less than the interval ago.
  void Show(std::string_view text);
  void Clear();

  static constexpr size_t Width = 79;  // characters
  static constexpr uint64_t IntervalMs = 100;

 private:
  TCliOutput& stream_;
  size_t shown_ = 0;  // characters now on the line
  uint64_t lastMs_ = 0;
  bool any_ = false;
};
