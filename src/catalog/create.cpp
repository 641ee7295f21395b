// Creating a new, empty catalogue, which then is the open one.
#include "catalog/catalog.h"
#include "entry/catalogschema.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/hostpath.h"
#include "app/app.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/msgbox.h"

namespace {

void ReportCannotCreate(const std::string& fileName) {
  tv::MessageBox("Kann " + fileName + " nicht anlegen !", tv::mfError | tv::mfOKButton);
}

}  // namespace

void TCatalogApp::NewDatabase() {
  std::string name;
  if (ChooseCatalogFile("Neue Datei anlegen", "~D~ateiname", name)) {
    if (name.find('.') == std::string::npos) name += ".DBF";
    tv::TDialog* notice = NewMessageWindow(name, "wird neu erstellt !");
    deskTop->Insert(notice);
    CreateDatabase(name);
    tv::Destroy(notice);
  }
  ShowEntryCount();
}

void TCatalogApp::CreateDatabase(const std::string& fileName) {
  // The chosen form file is read by every report: it does not become a
  // catalogue.
  if (!FormFileName.empty() && dos::IsSameFile(FormFileName, fileName)) {
    ReportCannotCreate(fileName);
    return;
  }
  CloseDatabase();
  SetCatalogSchema(*DatabaseTable);
  // Locked before it is emptied: a catalogue another program holds keeps
  // every byte.
  DbfCreate(*DatabaseTable, fileName);
  // A file that could not be made whole (bad path, write-protected disk,
  // disk full) is no catalogue: nothing is open, so no entry is lost to it.
  if (const int16_t created = DbfResult; created != dbfOk) {
    DbfClose(*DatabaseTable);
    if (created == dos::dosLockViolation)
      ReportCatalogueInUse(fileName);
    else
      ReportCannotCreate(fileName);
    return;
  }
  DatabaseFileName = fileName;
  DatabaseOpen = true;
  WaitWithNotice(NoticeMs);
}
