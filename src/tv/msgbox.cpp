// The standard message box.
#include "tv/msgbox.h"

#include <vector>

#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/statictext.h"

namespace tv {
namespace {

// Indexed by the low two bits of the options, so the order has to match mfWarning 0 up to
// mfConfirmation 3.
constexpr const char* kTitles[] = {"Warning", "Error", "Information", "Confirm"};

struct TButtonKind {
  uint16_t flag;
  const char* title;
  uint16_t command;
};
// The table order decides the order on screen, left to right, however the caller combined the
// flags.
constexpr TButtonKind kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

constexpr TPoint kButtonSize{10, 2};
constexpr int kButtonGap = 2;

}  // namespace

TRect MessageBoxBounds(TPoint ownerSize) {
  TRect r(0, 0, kMessageBoxSize.x, kMessageBoxSize.y);
  // An 80 x 23 owner gives (80 - 40) / 2 = 20 and (23 - 9) / 2 = 7, so the box covers (20, 7)-(60,
  // 16).
  r.Move((ownerSize.x - kMessageBoxSize.x) / 2, (ownerSize.y - kMessageBoxSize.y) / 2);
  return r;
}

std::unique_ptr<TDialog> MakeMessageBox(const TRect& bounds, std::string_view text,
                                        uint16_t options) {
  // The mask drops the button flags and keeps the index inside the table: mfConfirmation |
  // mfYesButton is 0x0103, and & 0x3 leaves 3, "Confirm".
  auto dialog = std::make_unique<TDialog>(bounds, kTitles[options & 0x3]);
  const TPoint s = dialog->size;
  dialog->Insert(new TStaticText(TRect(3, 2, s.x - 2, s.y - 3), std::string(text)));

  std::vector<const TButtonKind*> kinds;
  for (const TButtonKind& k : kButtons)
    if ((options & k.flag) != 0) kinds.push_back(&k);
  const int count = static_cast<int>(kinds.size());
  // Three buttons take 3 * 10 + 2 * 2 = 34 columns, so in a box 40 wide the row starts at column
  // 3. With no button flag the width is 0 and the loop below adds nothing.
  const int rowWidth = count * kButtonSize.x + (count > 0 ? (count - 1) * kButtonGap : 0);
  int x = (s.x - rowWidth) / 2;
  const int y = s.y - 3;
  TView* first = nullptr;
  for (const TButtonKind* k : kinds) {
    auto* button = new TButton(TRect(x, y, x + kButtonSize.x, y + kButtonSize.y), k->title,
                               k->command, first == nullptr ? bfDefault : bfNormal);
    dialog->Insert(button);
    if (first == nullptr) first = button;
    x += kButtonSize.x + kButtonGap;
  }
  if (first != nullptr) first->Select();
  return dialog;
}

uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options) {
  TGroup* host = TProgram::deskTop != nullptr ? static_cast<TGroup*>(TProgram::deskTop)
                                              : TProgram::application;
  if (host == nullptr) return cmCancel;
  // The unique_ptr keeps ownership while ExecView works on the bare pointer, so the box is deleted
  // on return, after its command is known.
  std::unique_ptr<TDialog> dialog = MakeMessageBox(bounds, text, options);
  return host->ExecView(dialog.get());
}

uint16_t MessageBox(std::string_view text, uint16_t options) {
  TGroup* host = TProgram::deskTop != nullptr ? static_cast<TGroup*>(TProgram::deskTop)
                                              : TProgram::application;
  if (host == nullptr) return cmCancel;
  return MessageBoxRect(MessageBoxBounds(host->size), text, options);
}

}  // namespace tv
