// The standard message box: a 40 x 9 dialog centred on the desktop with a
// title by kind ("Warning", "Error", "Information", "Confirm"), the text in a
// static text (wrapped; a leading character 3 centres a line) and buttons by
// the options ("~Y~es", "~N~o", "O~K~", "Cancel"). Returns the command that
// ended it: cmYes, cmNo, cmOK or cmCancel.
//
//   if (MessageBox("Datei löschen ?"_cp, mfConfirmation | mfYesButton | mfNoButton) == cmYes) ...
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "tv/objects.h"

namespace tv {

class TDialog;

enum : uint16_t {
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,
  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
};

inline constexpr TPoint kMessageBoxSize{40, 9};

// Runs the box modally on the desktop (the application when there is none);
// cmCancel when there is no application.
uint16_t MessageBox(std::string_view text, uint16_t options);
// The same with bounds of the caller's choosing (relative to the desktop).
uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options);

// The 40 x 9 bounds centred in an owner of this size.
TRect MessageBoxBounds(TPoint ownerSize);
// Builds the box without running it: title, text, buttons in the order
// Yes, No, OK, Cancel, centred on the third line from the bottom, the first
// one focused and default.
std::unique_ptr<TDialog> MakeMessageBox(const TRect& bounds, std::string_view text,
                                        uint16_t options);

}  // namespace tv
