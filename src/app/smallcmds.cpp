// The three small commands that need no catalogue: the about box, the
// directory change and the directory listing. Each runs one modal dialog on
// the desktop and disposes of it; none touches the open catalogue.
#include <string>

#include "app/app.h"
#include "dos/cp437.h"
#include "tv/button.h"
#include "tv/chdirdialog.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/statictext.h"
#include "workspace/filechoice.h"

namespace {

constexpr uint16_t kChangeDirHistory = 101;

}  // namespace

void TCatalogApp::AboutBox() {
  auto* dialog = new tv::TDialog(tv::TRect(20, 4, 60, 16), "Über Grafidex"_cp);
  dialog->Insert(new tv::TStaticText(tv::TRect(12, 2, 28, 3), "Grafidex V 1.1"));
  dialog->Insert(new tv::TStaticText(tv::TRect(4, 4, 36, 5),
                                     std::string(1, tv::kCenterMark) + "von den Grafidex-Autoren"));
  dialog->Insert(new tv::TStaticText(tv::TRect(7, 6, 35, 7), "Datenbank für Grafikdateien"_cp));
  dialog->Insert(new tv::TButton(tv::TRect(13, 9, 27, 11), "~W~eiter", tv::cmCancel, tv::bfNormal));
  deskTop->ExecView(dialog);
  tv::Destroy(dialog);
}

void TCatalogApp::ChangeDirectory() {
  auto* dialog = new tv::TChDirDialog(tv::cdNormal, kChangeDirHistory);
  deskTop->ExecView(dialog);
  tv::Destroy(dialog);
}

void TCatalogApp::DirectoryList() {
  std::string chosen;  // the listing is only looked at: a chosen name goes nowhere
  ChooseFile("*.*", "Inhaltsverzeichnis", "Dateiname :", chosen);
}
