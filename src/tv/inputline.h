// TInputLine: one line of editable text of at most maxLen bytes, scrolled
// sideways when it is longer than the view (arrows at the ends show that
// there is more). Getting the focus selects all of it, so typing replaces
// it. Ins switches between inserting and overwriting. Its data record is a
// TPString<maxLen>. A line that only shows its text has ofSelectable
// cleared.
#pragma once
#include <string>
#include <string_view>

#include "tv/datarec.h"
#include "tv/view.h"

namespace tv {

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flag, bool enable) override;

  size_t DataSize() override { return 1 + static_cast<size_t>(maxLen); }
  void GetData(void* record) override;
  void SetData(const void* record) override;

  // Selects everything (cursor at the end) or nothing (cursor at the start).
  void SelectAll(bool enable);
  // Replaces the text (cut to maxLen), nothing selected, and redraws.
  void SetText(std::string_view text);

  std::string data;
  int maxLen;
  int curPos = 0;    // cursor, as an index into data
  int firstPos = 0;  // first byte shown
  int selStart = 0;  // selection [selStart, selEnd)
  int selEnd = 0;

 private:
  int Length() const { return static_cast<int>(data.size()); }
  bool CanScroll(int delta) const;
  int MouseDelta(const TEvent& event) const;
  int MousePos(const TEvent& event) const;
  void AdjustSelectBlock();
  void DeleteSelection();
  void InsertChar(char ch);
  void KeepCursorInView();
  void TrackMouse(TEvent& event);
  bool HandleKey(const TKeyDownEvent& key);
  int anchor_ = -1;
};

}  // namespace tv
