#include "intake/entrystore.h"

#include "catalog/catalog.h"
#include "dbf/dbf.h"
#include "dos/cp437.h"
#include "shell/app.h"
#include "shell/entryline.h"
#include "tv/msgbox.h"

namespace {

// A table of foreign making may lack a field: that field is simply not
// stored. Anything else that is not dbfOk means the record was not written.
bool WriteFailed() { return DbfResult != dbfOk && DbfResult != dbfFieldNotFound; }

}  // namespace

void ReportNoMoreRecords() {
  tv::MessageBox("Nicht mehr Datensätze erlaubt !"_cp, tv::mfError | tv::mfOKButton);
}

bool RoomForNewRecord(TCatalogApp& app) {
  if (app.DatabaseTable->RecordCount < MaxEntryRecordNumber) return true;
  ReportNoMoreRecords();
  return false;
}

bool StoreNewEntry(TCatalogApp& app, const EntryRecord& record) {
  TDbfTable& table = *app.DatabaseTable;
  DbfAppendBlank(table);
  if (WriteFailed() || !WriteEntry(table, record)) {
    // A record refused before it was written is written marked deleted, so
    // nothing of it comes back as an entry. (A refused append, or a record
    // the file would not take, leaves no current record.)
    if (table.CurrentRecord > 0) {
      DbfDelete(table);
      DbfFlush(table);
    }
    tv::MessageBox("Kann Datensatz nicht speichern !", tv::mfError | tv::mfOKButton);
    return false;
  }
  app.AddEntryLine(MakeEntryLine(record.Name.Str(), static_cast<uint16_t>(table.CurrentRecord)));
  return true;
}
