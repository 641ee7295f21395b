/*
 * Appends a new entry to the open catalogue and, once that has succeeded, puts its line into the
 * entry list. The shorter StoreNewEntry derives the values from the record and passes both on to
 * the longer one. Neither checks for room: RoomForNewRecord does that separately.
 */
#include "intake/storeentry.h"

#include "dos/errors.h"
#include "entry/catalogschema.h"
#include "entry/entryline.h"
#include "entry/entrystore.h"
#include "tv/msgbox.h"
#include "workspace/messages.h"
#include "workspace/workspace.h"

bool RoomForNewRecord(TWorkspace& app) {
  if (RecordNumberLeft(app.DatabaseTable->RecordCount)) return true;
  ReportNoMoreRecords();
  return false;
}

bool StoreNewEntry(TWorkspace& app, const EntryRecord& record) {
  return StoreNewEntry(app, record, CatalogValuesOf(record));
}

bool StoreNewEntry(TWorkspace& app, const EntryRecord& record, const TCatalogValues& values) {
  TDbfTable& table = *app.DatabaseTable;
  if (AppendEntry(table, values) != dos::dosOk) {
    tv::MessageBox("Kann Datensatz nicht speichern !", tv::mfError | tv::mfOKButton);
    return false;
  }
  // The line keeps 16 bits of the number, so room is to be checked beforehand.
  const auto stored = static_cast<uint16_t>(table.CurrentRecord);
  app.AddEntryLine(IsExtendedCatalogue(table)
                       ? HostEntryLineOf(values[CatalogRow(CatalogField::Name)],
                                         values[CatalogRow(CatalogField::HostPath)], stored)
                       : MakeEntryLine(record.Name.Str(), stored));
  return true;
}
