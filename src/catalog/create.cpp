// Creating a new, empty catalogue, which then is the open one.
#include "catalog/catalog.h"
#include "dbf/catalogschema.h"
#include "dos/cp437.h"
#include "shell/app.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/msgbox.h"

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
  CloseDatabase();
  SetCatalogSchema(*DatabaseTable);
  DbfCreate(*DatabaseTable, fileName);
  // A file that could not be made whole (bad path, write-protected disk,
  // disk full) is no catalogue: nothing is open, so no entry is lost to it.
  if (DbfResult != dbfOk) {
    DbfClose(*DatabaseTable);
    tv::MessageBox("Kann " + fileName + " nicht anlegen !", tv::mfError | tv::mfOKButton);
    return;
  }
  DatabaseFileName = fileName;
  DatabaseOpen = true;
  WaitWithNotice(NoticeMs);
}
