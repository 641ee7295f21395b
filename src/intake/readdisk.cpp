// F9, "Datenträger einlesen": ask for drive and directory, collect the
// pictures found there, and let the user take them over as entries.
#include <string>

#include "intake/found.h"
#include "intake/scan.h"
#include "shell/app.h"
#include "shell/dispatch.h"
#include "shell/progress.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/msgbox.h"

namespace {

constexpr size_t kProgressWidth = 32;

}  // namespace

void TCatalogApp::ReadDisk() {
  if (!PassesChecks(*this, TCommandChecks::Open)) return;
  tv::TStringCollection foundFiles(20, 10);
  if (deskTop->ExecView(ScanDialog.get()) != tv::cmCancel) {
    ScanSettings settings;
    ScanDialog->GetData(&settings);
    const std::string startPath = ScanStartPath(settings);
    const std::string volume = ScanVolumeLabel(settings);
    {
      TProgressWindow progress;
      // The line shows the directory whose search began last.
      SearchPictures(
          startPath, settings.Subdirs == 1, foundFiles,
          [&](const std::string& dir) { progress.SetText(dir.substr(0, kProgressWidth)); },
          PictureTypes);
    }
    if (foundFiles.Count() > 0) {
      RunFoundFilesDialog(
          [this](const std::string& path, std::string& vol, std::string& box, std::string& remark) {
            return AddScannedFile(path, vol, box, remark);
          },
          foundFiles, volume,
          [this](const std::string& path) { return LeavesOutScannedFile(path); });
    } else {
      tv::MessageBox("Keine Grafikdateien gefunden !", tv::mfError | tv::mfOKButton);
    }
  }
  DatabaseWindow->DrawView();
  ShowEntryCount();
}
