#include "entry/entrystore.h"

#include "catalog/catalog.h"
#include "dbf/dbf.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "app/app.h"
#include "entry/entryline.h"
#include "tv/msgbox.h"

namespace {

// A table of foreign making may lack a field: that field is simply not
// stored. Anything else that is not dbfOk means the record was not written.
bool WriteFailed() { return DbfResult != dbfOk && DbfResult != dbfFieldNotFound; }

// The failure code of a write that did not go in; an engine code that is not
// a file error (no current record) counts as a write error.
int WriteError() { return DbfResult > 0 ? int{DbfResult} : int{dos::dosDiskWriteError}; }

}  // namespace

void ReportNoMoreRecords() {
  tv::MessageBox("Nicht mehr Datensätze erlaubt !"_cp, tv::mfError | tv::mfOKButton);
}

bool RecordNumberLeft(int32_t recordCount) { return recordCount < MaxEntryRecordNumber; }

bool RoomForNewRecord(TCatalogApp& app) {
  if (RecordNumberLeft(app.DatabaseTable->RecordCount)) return true;
  ReportNoMoreRecords();
  return false;
}

int AppendEntry(TDbfTable& table, const EntryRecord& record) {
  DbfAppendBlank(table);
  if (!WriteFailed() && WriteEntry(table, record)) return dos::dosOk;
  const int error = WriteError();
  DiscardAppended(table);
  return error;
}

void DiscardAppended(TDbfTable& table) {
  if (table.CurrentRecord <= 0) return;
  DbfDelete(table);
  DbfFlush(table);
}

bool StoreNewEntry(TCatalogApp& app, const EntryRecord& record) {
  TDbfTable& table = *app.DatabaseTable;
  if (AppendEntry(table, record) != dos::dosOk) {
    tv::MessageBox("Kann Datensatz nicht speichern !", tv::mfError | tv::mfOKButton);
    return false;
  }
  app.AddEntryLine(MakeEntryLine(record.Name.Str(), static_cast<uint16_t>(table.CurrentRecord)));
  return true;
}
