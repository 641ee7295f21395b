// Creating a new, empty catalogue, which then is the open one.
#include "catalog/catalog.h"
#include "catalog/handlers.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/hostpath.h"
#include "entry/catalogschema.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "workspace/messages.h"
#include "workspace/workspace.h"

namespace {

void ReportCannotCreate(const std::string& fileName) {
  tv::MessageBox("Kann " + fileName + " nicht anlegen !", tv::mfError | tv::mfOKButton);
}

}  // namespace

void catalog::NewDatabase(TWorkspace& app) {
  std::string name;
  if (ChooseCatalogFile("Neue Datei anlegen", "~D~ateiname", name)) {
    if (name.find('.') == std::string::npos) name += ".DBF";
    tv::TDialog* notice = app.NewMessageWindow(name, "wird neu erstellt !");
    tv::TProgram::deskTop->Insert(notice);
    CreateDatabase(app, name);
    tv::Destroy(notice);
  }
  app.ShowEntryCount();
}

void catalog::CreateDatabase(TWorkspace& app, const std::string& fileName) {
  // The chosen form file is read by every report: it does not become a
  // catalogue. A name that leads to it now leaves the open catalogue open;
  // one that holds it when the new file is opened is refused there, before
  // a byte of it is emptied.
  if (!app.FormFileName.empty() && dos::IsSameFile(app.FormFileName, fileName)) {
    ReportCannotCreate(fileName);
    return;
  }
  CloseDatabase(app);
  SetCatalogSchema(*app.DatabaseTable, SchemaOf(app.CatalogKind));
  // Locked before it is emptied: a catalogue another program holds keeps
  // every byte.
  DbfCreate(*app.DatabaseTable, fileName,
            [&app](const dos::TBlockFile& opened) {
              return opened.IsSameFileAs(app.FormFileName);
            });
  // A file that could not be made whole (bad path, write-protected disk,
  // disk full) is no catalogue: nothing is open, so no entry is lost to it.
  if (const int16_t created = DbfResult; created != dbfOk) {
    DbfClose(*app.DatabaseTable);
    if (created == dos::dosLockViolation)
      ReportCatalogueInUse(fileName);
    else
      ReportCannotCreate(fileName);
    return;
  }
  app.DatabaseFileName = fileName;
  app.DatabaseOpen = true;
  app.ShowHostNames(IsExtendedCatalogue(*app.DatabaseTable));
  WaitWithNotice(NoticeMs);
}
