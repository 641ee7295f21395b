// The database window: the entry list with its scroll bar and label, the
// four buttons and the status text. A classic catalogue is shown in the
// window's classic place and size; one with host paths fills the desktop,
// follows it when the terminal is resized, and lists one column of host
// names.
#pragma once
#include <string>

#include "tv/dialog.h"
#include "tv/listbox.h"

namespace tv {
class TButton;
class TLabel;
class TScrollBar;
class TStaticText;
}  // namespace tv

// The mark at the end of a name cut to its column (CP437 has no ellipsis).
inline constexpr char kCutMark = '\xAF';  // »

// The text of a name in a column of visible cells: the name when it fits,
// else its start and kCutMark in the last cell.
std::string NameInColumn(std::string_view name, int visible);

// The entry list box: classic lines as the list box draws them, or host
// names (their record characters left out) cut with kCutMark.
class TEntryListBox : public tv::TListBox {
 public:
  TEntryListBox(const tv::TRect& bounds, int columns, tv::TScrollBar* bar);
  std::string GetText(int item, int maxChars) override;
  bool hostNames = false;
};

class TDatabaseWindow : public tv::TDialog {
 public:
  TDatabaseWindow();

  // Classic place and layout (false) or the whole desktop with one column
  // of host names (true).
  void ShowHostNames(bool on);
  void CalcBounds(tv::TRect& bounds, tv::TPoint delta) override;
  void ChangeBounds(const tv::TRect& bounds) override;

  TEntryListBox* list = nullptr;
  tv::TStaticText* status = nullptr;

 private:
  void LayOut();

  tv::TButton* buttons_[4] = {};
  tv::TScrollBar* scrollBar_ = nullptr;
  tv::TLabel* label_ = nullptr;
  bool fills_ = false;
};
