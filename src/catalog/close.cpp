// Closing the open catalogue: with its notice as a command, at once when the
// program is being ended from outside.
#include "catalog/catalog.h"
#include "app/app.h"
#include "tv/collection.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/listbox.h"

void TCatalogApp::CloseDatabase() {
  if (!DatabaseOpen) return;
  tv::TDialog* notice = NewMessageWindow(" Die aktuelle Datenbank wird", "       geschlossen !");
  deskTop->Insert(notice);
  EntryListBox->SetRange(0);
  EntryList->FreeAll();
  DbfClose(*DatabaseTable);
  DatabaseOpen = false;
  WaitWithNotice(NoticeMs);
  tv::Destroy(notice);
  DatabaseWindow->DrawView();
  ShowNoDatabaseStatus();
}

// Nothing is drawn: the terminal is about to be given back, or the view tree
// is in an unknown state.
void TCatalogApp::EmergencyClose() {
  if (!DatabaseOpen) return;
  DbfClose(*DatabaseTable);
  DatabaseOpen = false;
  EntryList->FreeAll();
}
