// The scan settings dialog, built once and kept for the run.
#include "workspace/scandialog.h"

#include "pictures/scan.h"
#include "tv/button.h"
#include "tv/checkboxes.h"
#include "tv/commands.h"
#include "tv/history.h"
#include "tv/inputline.h"
#include "tv/label.h"

using tv::TRect;

// Controls go in by record order: drive, start directory, sub-directory box. Each label or history
// is made after the control it is linked to.
TScanDialog::TScanDialog() : TDialog(TRect(10, 5, 70, 16), "Dateiliste einlesen") {
  // One character is the limit, as the drive is a bare letter without a colon.
  auto* drive = new tv::TInputLine(TRect(29, 2, 32, 3), 1);
  Insert(drive);
  Insert(new tv::TLabel(TRect(4, 2, 28, 3), "Einlesen von ~L~aufwerk", drive));
  Insert(new tv::THistory(TRect(33, 2, 36, 3), drive, ScanDriveHistoryId));
  // The limit comes from the record's own field, so the input cannot grow longer than what
  // ScanSettings can hold.
  auto* startDir =
      new tv::TInputLine(TRect(29, 4, 55, 5), decltype(ScanSettings::StartDir)::MaxLength);
  Insert(startDir);
  Insert(new tv::TLabel(TRect(4, 4, 28, 5), "Einlesen ab ~V~erzeichnis", startDir));
  auto* subdirs = new tv::TCheckBoxes(TRect(29, 6, 34, 7), {" "});
  Insert(subdirs);
  Insert(new tv::TLabel(TRect(4, 6, 28, 7), "auch ~U~nterverzeichnisse", subdirs));
  Insert(new tv::TButton(TRect(10, 8, 25, 10), "~O~K", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(TRect(35, 8, 50, 10), "~A~bbruch", tv::cmCancel, tv::bfNormal));
  drive->Select();

  // The defaults are loaded last because SetData passes them to controls already inserted. Subdirs
  // 1 ticks the single box.
  ScanSettings initial;
  initial.Drive = "C";
  initial.StartDir = "\\";
  initial.Subdirs = 1;
  SetData(&initial);
}
