// Histories of input lines: THistory is the small "▐↓▌" button beside an
// input line. Clicking it, or Down while the line has the focus, drops down
// a list of the texts entered earlier under the same history id; choosing
// one puts it into the line. All lines with one id share one list for the
// whole run, kept in the framework's history store. A line's text is
// recorded when a button other than Cancel ends its dialog (the broadcast
// cmRecordHistory) and when the list is opened.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tv/inputline.h"
#include "tv/listviewer.h"
#include "tv/window.h"

namespace tv {

// The lists of earlier entries, one per history id, newest first.
class THistoryStore {
 public:
  // Lists longer than this lose their oldest entries.
  static constexpr int kMaxEntries = 20;

  // Puts text at the front of the id's list (an equal entry moves there);
  // empty texts are not recorded.
  void Add(uint16_t id, std::string_view text);
  int Count(uint16_t id) const;
  // Entry index of the id's list (0 = newest); empty when out of range.
  std::string At(uint16_t id, int index) const;
  // The longest entry of the id's list.
  int MaxWidth(uint16_t id) const;
  void Clear();

 private:
  std::map<uint16_t, std::vector<std::string>> lists_;
};

// The one store of the running program.
THistoryStore& HistoryStore();

// The list inside the drop-down: Enter or a double click takes the focused
// entry (cmOK), Esc leaves it (cmCancel).
class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 uint16_t historyId);
  std::string GetText(int item, int maxChars) override;
  void HandleEvent(TEvent& event) override;

  uint16_t historyId;
};

// The drop-down: a framed window with the viewer and its scroll bars, in the
// colours of the dialog it opens in. A click outside it closes it.
class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint16_t historyId);
  TWindowPalette Palette() const override;
  void HandleEvent(TEvent& event) override;
  // The focused entry's text.
  std::string GetSelection();

  THistoryViewer* viewer = nullptr;
};

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, uint16_t historyId);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Builds the drop-down for bounds (relative to our owner).
  virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
  void RecordHistory(std::string_view text);

  TInputLine* link;
  uint16_t historyId;

 private:
  void DropDown();
};

}  // namespace tv
