// "Neueingabe": an entry typed by hand, stored as typed.
#include "intake/handlers.h"
#include "intake/storeentry.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "workspace/commandchecks.h"
#include "workspace/workspace.h"

void intake::AddNewEntry(TWorkspace& app) {
  if (!PassesChecks(app, TCommandChecks::Open)) return;
  if (!RoomForNewRecord(app)) return;
  EntryRecord record{};
  // No title: the frame shows none.
  if (app.RunRecordDialog("", record) != tv::cmCancel) StoreNewEntry(app, record);
  app.DatabaseWindow->DrawView();
  app.ShowEntryCount();
}
