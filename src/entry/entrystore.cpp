#include "entry/entrystore.h"

#include "dbf/dbf.h"
#include "dos/errors.h"
#include "entry/entryio.h"

namespace {

// The failure code of a write that did not go in; an engine code that is not
// a file error (no current record) counts as a write error.
int WriteError() { return DbfResult > 0 ? int{DbfResult} : int{dos::dosDiskWriteError}; }

// After an append whose values or write failed: a record refused before it
// was written goes to the file marked deleted, so nothing of it comes back
// as an entry. (A refused append, or a record the file would not take,
// leaves no current record, and nothing is done.)
void DiscardAppended(TDbfTable& table) {
  if (table.CurrentRecord <= 0) return;
  DbfDelete(table);
  DbfFlush(table);
}

}  // namespace

bool RecordNumberLeft(int32_t recordCount) { return recordCount < MaxEntryRecordNumber; }

TEntryFieldNumbers EntryFieldNumbersOf(const TDbfTable& table) {
  TEntryFieldNumbers fields{};
  for (size_t row = 0; row < CatalogFields.size(); ++row) {
    DbfFindField(table, CatalogFields[row].Name);
    fields[row] = DbfResult == dbfOk ? int{DbfFieldIndex} : 0;
  }
  return fields;
}

int AppendEntry(TDbfTable& table, const TCatalogValues& values) {
  return AppendEntry(table, EntryFieldNumbersOf(table), values);
}

int AppendEntry(TDbfTable& table, const TEntryFieldNumbers& fields, const TCatalogValues& values) {
  DbfAppendBlank(table);
  bool written = DbfResult == dbfOk;
  for (size_t row = 0; written && row < CatalogFields.size(); ++row)
    written = SetEntryFieldAt(table, fields[row], values[row]);
  if (written) {
    DbfFlush(table);
    if (DbfResult == dbfOk) return dos::dosOk;
  }
  const int error = WriteError();
  DiscardAppended(table);
  return error;
}

int RefreshEntry(TDbfTable& table, int32_t record, const TCatalogValues& values) {
  DbfGoto(table, record);
  if (DbfResult != dbfOk) return WriteError();
  for (size_t row = CatalogFieldCount; row < CatalogFields.size(); ++row)
    if (!SetEntryField(table, CatalogFields[row].Name, values[row])) return WriteError();
  DbfFlush(table);
  return DbfResult == dbfOk ? int{dos::dosOk} : WriteError();
}
