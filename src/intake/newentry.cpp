// "Neueingabe": an entry typed by hand, stored as typed.
#include "entry/entrystore.h"
#include "app/app.h"
#include "app/dispatch.h"
#include "tv/commands.h"
#include "tv/dialog.h"

void TCatalogApp::AddNewEntry() {
  if (!PassesChecks(*this, TCommandChecks::Open)) return;
  if (!RoomForNewRecord(*this)) return;
  EntryRecord record{};
  // No title: the frame shows none.
  if (RunRecordDialog("", record) != tv::cmCancel) StoreNewEntry(*this, record);
  DatabaseWindow->DrawView();
  ShowEntryCount();
}
