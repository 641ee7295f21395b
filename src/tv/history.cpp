/*
 * Keeps the lists of earlier texts by id and runs the drop-down that picks from them. THistory
 * opens it: DropDown() focuses the line, records its text, builds a THistoryWindow over it and
 * runs that modally with ExecView(). Inside, THistoryViewer reads the store on each GetText() and
 * ends the loop with cmOK or cmCancel; on cmOK the chosen text goes back into the line. Recording
 * must come before the window is built, because the viewer counts the entries in its constructor.
 */
#include "tv/history.h"

#include <algorithm>

#include "dos/cp437.h"
#include "tv/arrowkeys.h"
#include "tv/commands.h"
#include "tv/group.h"
#include "tv/keys.h"

namespace tv {

// ---------------------------------------------------------------- store

void THistoryStore::Add(uint16_t id, std::string_view text) {
  if (text.empty()) return;
  // Creates the list on first use; the readers below use find() and leave the map unchanged. An
  // equal entry is erased first, so with 20 entries adding one of them again keeps the count,
  // while a new one pushes out the last.
  std::vector<std::string>& list = lists_[id];
  auto same = std::find(list.begin(), list.end(), text);
  if (same != list.end()) list.erase(same);
  list.insert(list.begin(), std::string(text));
  if (static_cast<int>(list.size()) > kMaxEntries) list.resize(kMaxEntries);
}

int THistoryStore::Count(uint16_t id) const {
  auto it = lists_.find(id);
  return it == lists_.end() ? 0 : static_cast<int>(it->second.size());
}

std::string THistoryStore::At(uint16_t id, int index) const {
  auto it = lists_.find(id);
  if (it == lists_.end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
  return it->second[static_cast<size_t>(index)];
}

int THistoryStore::MaxWidth(uint16_t id) const {
  int width = 0;
  auto it = lists_.find(id);
  if (it != lists_.end())
    for (const std::string& s : it->second) width = std::max(width, static_cast<int>(s.size()));
  return width;
}

void THistoryStore::Clear() { lists_.clear(); }

THistoryStore& HistoryStore() {
  static THistoryStore store;
  return store;
}

// ---------------------------------------------------------------- viewer

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hBar, TScrollBar* vBar,
                               uint16_t id)
    : TListViewer(bounds, 1, hBar, vBar), historyId(id) {
  SetRange(HistoryStore().Count(historyId));
  if (range > 1) FocusItem(1);  // entry 0 is what the line holds already
  // With a longest entry of 40 and a view 30 wide, the range ends at 13.
  if (hScrollBar) hScrollBar->SetRange(0, HistoryStore().MaxWidth(historyId) - size.x + 3);
}

std::string THistoryViewer::GetText(int item, int maxChars) {
  // A negative maxChars would become a huge size_t, so it is raised to 0.
  return HistoryStore().At(historyId, item).substr(0, static_cast<size_t>(std::max(maxChars, 0)));
}

void THistoryViewer::HandleEvent(TEvent& event) {
  if ((event.what == evMouseDown && event.mouse.doubleClick) ||
      (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
    EndModal(cmOK);
    ClearEvent(event);
  } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
             (event.what == evCommand && event.message.command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
  } else {
    TListViewer::HandleEvent(event);
  }
}

// ---------------------------------------------------------------- window

THistoryWindow::THistoryWindow(const TRect& bounds, uint16_t historyId)
    : TWindow(bounds, "", wnNoNumber) {
  flags = wfClose;
  TRect inner = GetExtent();
  inner.Grow(-1, -1);
  // Scroll bars on the right and the bottom edge of the frame, both
  // following the keys too.
  auto* vBar = new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1));
  vBar->options |= ofPostProcess;
  Insert(vBar);
  TScrollBar* hBar = nullptr;
  if (size.x - 4 >= 3) {  // a narrow drop-down has no room for one
    hBar = new TScrollBar(TRect(2, size.y - 1, size.x - 2, size.y));
    hBar->options |= ofPostProcess;
    Insert(hBar);
  }
  viewer = new THistoryViewer(inner, hBar, vBar, historyId);
  Insert(viewer);
  viewer->Select();
}

TWindowPalette THistoryWindow::Palette() const {
  return owner ? owner->Palette() : TWindowPalette::Gray;
}

void THistoryWindow::HandleEvent(TEvent& event) {
  // Tested before TWindow sees the event, and cleared, so the closing click goes no further.
  if (event.what == evMouseDown && !MouseInView(event.mouse.where)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
}

std::string THistoryWindow::GetSelection() { return viewer->GetText(viewer->focused, 255); }

// ---------------------------------------------------------------- button

THistory::THistory(const TRect& bounds, TInputLine* linked, uint16_t id)
    : TView(bounds), link(linked), historyId(id) {
  // Post-processing lets the focused line see Down first; if the line leaves it unused, it opens
  // the list from here.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

void THistory::Draw() {
  static const std::string kIcon = "▐~↓~▌"_cp;
  const TWindowColors& colors = Colors();
  TDrawBuffer b;
  b.MoveCStr(0, kIcon, colors.historySides, colors.historyArrow);
  WriteLine(0, 0, size.x, size.y, b);
}

void THistory::RecordHistory(std::string_view text) { HistoryStore().Add(historyId, text); }

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
  return new THistoryWindow(bounds, historyId);
}

void THistory::DropDown() {
  if (!link || !owner) return;
  if (!link->Focus()) return;
  RecordHistory(link->data);
  // Over the line and the rows below it, inside the owner's frame.
  TRect r = link->GetBounds();
  // A line at (10,4)-(30,5) gives (9,3)-(31,12), and (9,3)-(31,11) once the last row is taken off.
  // The frame then surrounds the line and the first list row covers it. Taking the row off after
  // the clipping keeps the owner's bottom row free.
  r.a.x--;
  r.b.x++;
  r.a.y--;
  r.b.y += 7;
  r.Intersect(owner->GetExtent());
  r.b.y--;
  THistoryWindow* window = InitHistoryWindow(r);
  if (!window) return;
  // ExecView() inserts the window and takes it out again without deleting it, so the selection can
  // still be read; Destroy() below frees it on either result.
  if (owner->ExecView(window) == cmOK) {
    std::string chosen = window->GetSelection();
    // Lines with a common id may differ in maxLen, so an entry can be longer than this line holds.
    if (static_cast<int>(chosen.size()) > link->maxLen) chosen.resize(static_cast<size_t>(link->maxLen));
    link->data = chosen;
    link->SelectAll(true);
    link->DrawView();
  }
  Destroy(window);
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  bool open = event.what == evMouseDown ||
              (event.what == evKeyDown && CtrlToArrow(event.keyDown.keyCode) == kbDown && link &&
               (link->state & sfFocused));
  if (open) {
    DropDown();
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmRecordHistory && link) {
    RecordHistory(link->data);
  }
}

}  // namespace tv
