// Moving one entry between the table and an EntryRecord, by field name.
#include "entry/entryio.h"

#include <utility>

#include "dbf/numbertext.h"
#include "dos/hostpathtext.h"
#include "dos/textrules.h"
#include "entry/catalogschema.h"
#include "entry/entryline.h"

EntryRecord ReadEntry(TDbfTable& table, std::string_view line) {
  EntryRecord record;
  DbfGoto(table, EntryLineRecord(line));
  // A catalogue with host paths lists host names: its NAME is the record's.
  const bool nameFromLine = !IsExtendedCatalogue(table);
  for (int place = 0; place < EntryFieldCount; ++place) {
    const std::string_view name = EntryFields[place].Name;
    // NAME as the line holds it, trailing blanks kept.
    SetEntryValue(record, place,
                  name == CatalogField::Name && nameFromLine ? EntryLineName12(line)
                                                             : DbfGetField(table, name));
  }
  return record;
}

bool SetEntryField(TDbfTable& table, std::string_view fieldName, std::string_view value) {
  DbfFindField(table, fieldName);
  return SetEntryFieldAt(table, DbfResult == dbfOk ? int{DbfFieldIndex} : 0, value);
}

bool SetEntryFieldAt(TDbfTable& table, int fieldNumber, std::string_view value) {
  if (fieldNumber == 0) return true;
  // Numbers as dBASE writes them, so that every reader of the table takes
  // them; the engine stores the bytes it is handed.
  if (const TDbfFieldDef& field = table.Fields[fieldNumber]; field.Type == 'N')
    DbfSetFieldAt(table, fieldNumber, DbaseNumberText(value, field.Length));
  else if (field.Name == CatalogField::HostPath)
    DbfSetFieldAt(table, fieldNumber, dos::WithControlBytesEscaped(value));
  else
    DbfSetFieldAt(table, fieldNumber, value);
  return DbfResult == dbfOk;
}

namespace {

// Whether the record's NAME or DIR, as its field would hold it, differs from
// the current record's: the entry then names another file.
bool NamesAnotherFile(const TDbfTable& table, const EntryRecord& record) {
  constexpr std::pair<std::string_view, int> kNaming[] = {
      {CatalogField::Name, EntryPlace(CatalogField::Name)},
      {CatalogField::Dir, EntryPlace(CatalogField::Dir)}};
  for (const auto& [name, place] : kNaming) {
    DbfFindField(table, name);
    if (DbfResult != dbfOk) continue;
    const size_t length = table.Fields[DbfFieldIndex].Length;
    const std::string_view stored = DbfFieldText(table, name);
    if (dos::WithoutTrailingBlanks(EntryValueView(record, place).substr(0, length)) != stored) return true;
  }
  return false;
}

}  // namespace

bool WriteEntry(TDbfTable& table, const EntryRecord& record) {
  // The file's own facts stay with the file; its path does not fit an
  // entry that now names another one.
  if (NamesAnotherFile(table, record) && !SetEntryField(table, CatalogField::HostPath, {})) return false;
  for (const TCatalogFieldDef& field : CatalogFields) {
    if (field.Place == NoDialogPlace) continue;  // not the record's to change
    if (!SetEntryField(table, field.Name, EntryValueView(record, field.Place))) return false;
  }
  DbfFlush(table);
  return DbfResult == dbfOk;
}
