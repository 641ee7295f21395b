// Moving one entry between the table and an EntryRecord, by field name.
#include "entry/entryio.h"

#include "entry/catalogschema.h"
#include "entry/entryline.h"

namespace {

// Position of a table field in the dialog's order, or -1.
int DialogIndex(std::string_view fieldName) {
  for (int i = 0; i < 9; ++i)
    if (fieldName == EntryFields[i].fieldName) return i;
  return -1;
}

}  // namespace

EntryRecord ReadEntry(TDbfTable& table, std::string_view line) {
  EntryRecord record;
  SetEntryValue(record, 0, EntryLineName12(line));
  DbfGoto(table, EntryLineRecord(line));
  for (int i = 1; i < 9; ++i) SetEntryValue(record, i, DbfGetField(table, EntryFields[i].fieldName));
  return record;
}

bool WriteEntry(TDbfTable& table, const EntryRecord& record) {
  for (const TCatalogFieldDef& field : CatalogSchema) {
    const int index = DialogIndex(field.Name);
    if (index < 0) continue;
    DbfSetField(table, field.Name, EntryValue(record, index));
    if (DbfResult == dbfFieldNotFound) continue;  // a table without this field keeps none
    if (DbfResult != dbfOk) return false;
  }
  DbfFlush(table);
  return DbfResult == dbfOk;
}
