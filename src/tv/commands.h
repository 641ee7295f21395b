// The framework's standard commands. The program's own lie at 1000 and above.
#pragma once
#include <cstdint>

namespace tv {

enum : uint16_t {
  cmValid = 0,
  cmQuit = 1,
  cmError = 2,
  cmMenu = 3,
  cmClose = 4,
  cmZoom = 5,
  cmResize = 6,
  cmNext = 7,
  cmPrev = 8,
  cmHelp = 9,
  cmOK = 10,
  cmCancel = 11,
  cmYes = 12,
  cmNo = 13,
  cmDefault = 14,
  // Broadcasts and internal commands of the framework.
  cmReceivedFocus = 50,
  cmReleasedFocus = 51,
  cmCommandSetChanged = 52,
  cmScrollBarChanged = 53,
  cmScrollBarClicked = 54,
  cmSelectWindowNum = 55,
  cmListItemSelected = 56,
  cmRecordHistory = 60,
  cmGrabDefault = 61,
  cmReleaseDefault = 62,
  cmScreenResized = 63,   // the terminal changed its size
  // File and directory dialogs.
  cmFileOpen = 800,
  cmFileReplace = 801,
  cmFileClear = 802,
  cmFileInit = 803,
  cmChDirButton = 804,  // "~C~hdir" of the directory dialog
  cmRevert = 805,
  cmFileFocused = 806,
  cmFileDoubleClicked = 807,
  cmDirSelection = 808,
};

}  // namespace tv
