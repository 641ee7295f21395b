#include "entry/entrystore.h"

#include "dbf/dbf.h"
#include "dos/errors.h"
#include "entry/entryio.h"

namespace {

// A table of foreign making may lack a field: that field is simply not
// stored. Anything else that is not dbfOk means the record was not written.
bool WriteFailed() { return DbfResult != dbfOk && DbfResult != dbfFieldNotFound; }

// The failure code of a write that did not go in; an engine code that is not
// a file error (no current record) counts as a write error.
int WriteError() { return DbfResult > 0 ? int{DbfResult} : int{dos::dosDiskWriteError}; }

}  // namespace

bool RecordNumberLeft(int32_t recordCount) { return recordCount < MaxEntryRecordNumber; }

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
