// Moving one entry between the table and an EntryRecord, by field name.
#include "entry/entryio.h"

#include "entry/catalogschema.h"
#include "entry/entryline.h"

EntryRecord ReadEntry(TDbfTable& table, std::string_view line) {
  EntryRecord record;
  DbfGoto(table, EntryLineRecord(line));
  for (int place = 0; place < EntryFieldCount; ++place) {
    const std::string_view name = EntryFields[place].Name;
    // NAME as the line holds it, trailing blanks kept.
    SetEntryValue(record, place,
                  name == CatalogField::Name ? EntryLineName12(line) : DbfGetField(table, name));
  }
  return record;
}

bool SetEntryField(TDbfTable& table, std::string_view fieldName, std::string_view value) {
  DbfSetField(table, fieldName, value);
  return DbfResult == dbfOk || DbfResult == dbfFieldNotFound;
}

bool WriteEntry(TDbfTable& table, const EntryRecord& record) {
  for (const TCatalogFieldDef& field : CatalogFields) {
    if (field.Place == NoDialogPlace) continue;  // not the record's to change
    if (!SetEntryField(table, field.Name, EntryValueView(record, field.Place))) return false;
  }
  DbfFlush(table);
  return DbfResult == dbfOk;
}
