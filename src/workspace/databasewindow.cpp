#include "workspace/databasewindow.h"

#include <algorithm>

#include "dos/cp437.h"
#include "entry/entryline.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/label.h"
#include "tv/scrollbar.h"
#include "tv/statictext.h"
#include "workspace/commands.h"

using tv::TRect;

namespace {

const TRect kClassicBounds(10, 2, 70, 20);
// The buttons' width, height, spacing and distance from the right edge.
constexpr int kButtonWidth = 18, kButtonStep = 3, kButtonTop = 3, kButtonRight = 3;
// The list's place: from the left edge, above the status line and the
// bottom, and the gap between the list's scroll bar and the buttons.
constexpr int kListLeft = 5, kListTop = 3, kListBottom = 4, kBarGap = 4;

}  // namespace

std::string NameInColumn(std::string_view name, int visible) {
  if (visible <= 0) return {};
  if (static_cast<int>(name.size()) <= visible) return std::string(name);
  std::string cut(name.substr(0, static_cast<size_t>(visible - 1)));
  cut += kCutMark;
  return cut;
}

TEntryListBox::TEntryListBox(const TRect& bounds, int columns, tv::TScrollBar* bar)
    : TListBox(bounds, columns, bar) {}

std::string TEntryListBox::GetText(int item, int maxChars) {
  if (!hostNames || List() == nullptr) return TListBox::GetText(item, maxChars);
  // A column shows its text from its second cell up to the cell before its
  // separator.
  return NameInColumn(EntryLineNameText(List()->At(item)), maxChars - 2);
}

TDatabaseWindow::TDatabaseWindow() : TDialog(kClassicBounds, "Datenbank") {
  Insert(buttons_[0] = new tv::TButton(TRect(39, 3, 57, 5), "An~z~eigen", cmShowPicture, tv::bfDefault));
  Insert(buttons_[1] = new tv::TButton(TRect(39, 6, 57, 8), "~I~nformation", cmEntryInfo, tv::bfNormal));
  Insert(buttons_[2] = new tv::TButton(TRect(39, 9, 57, 11), "Ä~n~dern"_cp, cmEditEntry, tv::bfNormal));
  Insert(buttons_[3] = new tv::TButton(TRect(39, 12, 57, 14), "Lös~c~hen"_cp, cmDeleteEntry, tv::bfNormal));
  scrollBar_ = new tv::TScrollBar(TRect(34, 3, 35, 14));
  Insert(scrollBar_);
  list = new TEntryListBox(TRect(5, 3, 34, 14), 2, scrollBar_);
  Insert(list);
  Insert(label_ = new tv::TLabel(TRect(5, 2, 15, 3), "Da~t~eien", list));
  status = new tv::TStaticText(TRect(5, 15, 36, 16), std::string(32, ' '));
  Insert(status);
}

void TDatabaseWindow::ShowHostNames(bool on) {
  if (on == fills_) return;
  fills_ = on;
  list->hostNames = on;
  list->numCols = on ? 1 : 2;
  ChangeBounds(on && owner != nullptr ? owner->GetExtent() : kClassicBounds);
  if (!on) LayOut();
  if (owner != nullptr) owner->DrawView();
}

void TDatabaseWindow::CalcBounds(TRect& bounds, tv::TPoint delta) {
  if (fills_ && owner != nullptr)
    bounds = owner->GetExtent();
  else
    TDialog::CalcBounds(bounds, delta);
}

void TDatabaseWindow::ChangeBounds(const TRect& bounds) {
  TDialog::ChangeBounds(bounds);
  if (fills_) LayOut();
}

void TDatabaseWindow::LayOut() {
  if (list == nullptr) return;  // still being built
  // The classic layout is the same rule on the classic size.
  const int width = size.x, height = size.y;
  const int buttonLeft = std::max(kListLeft + 2, width - kButtonRight - kButtonWidth);
  for (int i = 0; i < 4; ++i) {
    const int top = kButtonTop + i * kButtonStep;
    buttons_[i]->ChangeBounds(TRect(buttonLeft, top, buttonLeft + kButtonWidth, top + 2));
  }
  const int barX = std::max(kListLeft + 1, buttonLeft - kBarGap - 1);
  const int bottom = std::max(kListTop + 1, height - kListBottom);
  scrollBar_->ChangeBounds(TRect(barX, kListTop, barX + 1, bottom));
  list->ChangeBounds(TRect(kListLeft, kListTop, barX, bottom));
  label_->ChangeBounds(TRect(kListLeft, kListTop - 1, kListLeft + 10, kListTop));
  status->ChangeBounds(TRect(kListLeft, bottom + 1, kListLeft + 31, bottom + 2));
  if (list->range > 0) list->FocusItem(list->focused);
}
