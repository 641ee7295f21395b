// TDialog: the dialog keys and the commands that end a modal dialog.
#include "tv/dialog.h"

#include "tv/commands.h"
#include "tv/keys.h"

namespace tv {

TDialog::TDialog(const TRect& bounds, std::string_view aTitle)
    : TWindow(bounds, aTitle, wnNoNumber) {
  flags = wfMove | wfClose;
  palette = TWindowPalette::Gray;
}

void TDialog::HandleEvent(TEvent& event) {
  // The window goes first, so an Enter or Esc cleared there does not reach the dialog's own keys.
  TWindow::HandleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (event.keyDown.keyCode == kbEsc) {
        // Esc turns into a cmCancel command, which ends the dialog by the same case below as a
        // cmCancel from elsewhere.
        TEvent cancel;
        cancel.what = evCommand;
        cancel.message.command = cmCancel;
        PutEvent(cancel);
        ClearEvent(event);
      } else if (event.keyDown.keyCode == kbEnter) {
        TEvent press;
        press.what = evBroadcast;
        press.message.command = cmDefault;
        PutEvent(press);
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // Without sfModal the command stays uncleared for others to handle.
          if (GetState(sfModal)) {
            EndModal(event.message.command);
            ClearEvent(event);
          }
          break;
        default: break;
      }
      break;
    default: break;
  }
}

bool TDialog::Valid(uint16_t command) {
  // cmCancel skips the group's check, so unfinished input cannot keep the dialog open.
  return command == cmCancel || TGroup::Valid(command);
}

}  // namespace tv
