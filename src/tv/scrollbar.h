// TScrollBar: a vertical (one column wide) or horizontal bar with two arrows,
// the page areas and a thumb. It tells its owner about every change of its
// value with the broadcast cmScrollBarChanged and about a click with
// cmScrollBarClicked. With ofPostProcess it also follows the cursor keys.
#pragma once
#include "tv/view.h"

namespace tv {

// Options of a window's standard scroll bars.
enum : uint16_t { sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002 };

// Parts of a scroll bar, as ScrollStep understands them.
enum : int {
  sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3,
  sbUpArrow = 4, sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7,
  sbIndicator = 8,
};

class TScrollBar : public TView {
 public:
  // Vertical when the bounds are one column wide, else horizontal.
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;

  // Sends cmScrollBarChanged to the owner (the value changed).
  virtual void ScrollDraw();
  // How far a part moves the value: arStep for the arrows, pgStep for the
  // page areas, negative towards the minimum.
  virtual int ScrollStep(int part);

  // Sets everything at once: max is raised to min, value kept in range;
  // redraws and reports a changed value.
  void SetParams(int value, int min, int max, int pageStep, int arrowStep);
  void SetRange(int min, int max);
  void SetStep(int pageStep, int arrowStep);
  void SetValue(int value);

  bool IsVertical() const { return size.x == 1; }

  int value = 0;
  int minVal = 0;
  int maxVal = 0;
  int pgStep = 1;
  int arStep = 1;

 private:
  int Length() const;            // cells along the bar, at least 3
  int ThumbPos() const;          // cell of the thumb, 1..Length()-2
  int PartAt(TPoint local, int thumb) const;  // -1 outside
  void Track(TEvent& event);     // drags the thumb
  int dragPos_ = -1;             // thumb cell while dragging, else -1
};

}  // namespace tv
