// Closing the open catalogue: with its notice as a command, at once when the
// program is being ended from outside.
#include "catalog/catalog.h"
#include "catalog/handlers.h"
#include "tv/collection.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/listbox.h"
#include "tv/program.h"
#include "workspace/messages.h"
#include "workspace/workspace.h"

void catalog::CloseDatabase(TWorkspace& app) {
  if (!app.DatabaseOpen) return;
  tv::TDialog* notice = app.NewMessageWindow(" Die aktuelle Datenbank wird", "       geschlossen !");
  tv::TProgram::deskTop->Insert(notice);
  app.EntryListBox->SetRange(0);
  app.EntryList->FreeAll();
  DbfClose(*app.DatabaseTable);
  app.DatabaseOpen = false;
  WaitWithNotice(NoticeMs);
  tv::Destroy(notice);
  app.ShowHostNames(false);
  app.DatabaseWindow->DrawView();
  app.ShowNoDatabaseStatus();
}

// Nothing is drawn: the terminal is about to be given back, or the view tree
// is in an unknown state.
void catalog::EmergencyClose(TWorkspace& app) {
  if (!app.DatabaseOpen) return;
  DbfClose(*app.DatabaseTable);
  app.DatabaseOpen = false;
  app.EntryList->FreeAll();
}
