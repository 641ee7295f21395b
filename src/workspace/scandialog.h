// "Dateiliste einlesen", the scan settings dialog: drive, start directory and
// the sub-directory box. Built once, at start; it keeps what the user entered
// for the next scan. Its data record is ScanSettings (pictures/scan.h).
#pragma once
#include <cstdint>

#include "tv/dialog.h"

inline constexpr uint16_t ScanDriveHistoryId = 103;

class TScanDialog : public tv::TDialog {
 public:
  TScanDialog();  // Drive "C", StartDir "\", Subdirs 1
};
