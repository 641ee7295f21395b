// F9, "Datenträger einlesen": ask for drive and directory, collect the
// pictures found there, and let the user take them over as entries.
#include <string>
#include <utility>
#include <vector>

#include "entry/catalogschema.h"

#include "intake/found.h"
#include "intake/handlers.h"
#include "pictures/scan.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "workspace/commandchecks.h"
#include "workspace/progress.h"
#include "workspace/workspace.h"

namespace {

constexpr size_t kProgressWidth = 32;

}  // namespace

void intake::ReadDisk(TWorkspace& app) {
  if (!PassesChecks(app, TCommandChecks::Open)) return;
  tv::TStringCollection foundFiles(20, 10);
  if (tv::TProgram::deskTop->ExecView(app.ScanDialog.get()) != tv::cmCancel) {
    ScanSettings settings;
    app.ScanDialog->GetData(&settings);
    const std::string startPath = ScanStartPath(settings);
    const std::string volume = ScanVolumeLabel(settings);
    {
      TProgressWindow progress;
      // The line shows the directory whose search began last.
      std::vector<std::string> found = SearchPictures(
          startPath, settings.Subdirs == 1,
          [&](const std::string& dir) { progress.SetText(dir.substr(0, kProgressWidth)); },
          app.PictureTypes);
      // A catalogue with host paths lists the files by them.
      if (IsExtendedCatalogue(*app.DatabaseTable))
        for (std::string& path : found) path = FoundItemOf(path, true);
      foundFiles.InsertAll(std::move(found));
    }
    if (foundFiles.Count() > 0) {
      RunFoundFilesDialog(
          [&app](const std::string& path, std::string& vol, std::string& box, std::string& remark) {
            return AddScannedFile(app, path, vol, box, remark);
          },
          foundFiles, volume,
          [&app](const std::string& path) { return LeavesOutScannedFile(app, path); });
    } else {
      tv::MessageBox("Keine Grafikdateien gefunden !", tv::mfError | tv::mfOKButton);
    }
  }
  app.DatabaseWindow->DrawView();
  app.ShowEntryCount();
}
