// The two small views of the application's corners: a clock over the right
// end of the menu bar and the free-memory figure over the right end of the
// status line. The application calls Update() from its Idle().
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "tv/view.h"

namespace tv {

// HH:MM:SS from the first column, the rest blank; reads dos::Clock().
class TClockView : public TView {
 public:
  explicit TClockView(const TRect& bounds);
  void Draw() override;
  // Redraws when the time of day moved on by at least a second.
  void Update();
  const std::string& Text() const { return text_; }

 private:
  int shownSeconds_ = -1;  // seconds since midnight last shown
  std::string text_;
};

// Free heap bytes, right-aligned over the view's width.
class THeapView : public TView {
 public:
  using TSource = std::function<uint64_t()>;
  // source gives the figure; by default the DOS layer's free memory.
  explicit THeapView(const TRect& bounds, TSource source = {});
  void Draw() override;
  // Redraws only when the figure changed.
  void Update();
  uint64_t Shown() const { return shown_; }

 private:
  TSource source_;
  uint64_t shown_ = 0;
  bool valid_ = false;
};

}  // namespace tv
