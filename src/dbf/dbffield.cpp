// Field values of the current record, looked up by field name.
#include <algorithm>

#include "dbf/dbf.h"
#include "dbf/dbfhandle.h"
#include "dbf/dbflayout.h"
#include "dos/errors.h"
#include "dos/textrules.h"

using namespace dbf;
using namespace dbf::layout;

namespace {

// Names are at most 10 bytes and many share a length: an inline byte loop
// beats a call to memcmp here, and every field access goes through it.
bool SameName(const std::string& fieldName, std::string_view name) {
  if (fieldName.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (fieldName[i] != name[i]) return false;
  return true;
}

}  // namespace

void DbfFindField(const TDbfTable& table, std::string_view fieldName) {
  const std::string_view name = fieldName.substr(0, MaxNameLength);
  const int count = std::min<int>(table.FieldCount, DbfMaxFields);
  int i = 1;
  while (i <= count && !SameName(table.Fields[i].Name, name)) ++i;
  DbfFieldIndex = static_cast<uint16_t>(i);
  DbfResult = i > count ? dbfFieldNotFound : dbfOk;
}

std::string DbfGetField(const TDbfTable& table, std::string_view fieldName) {
  return std::string(DbfFieldText(table, fieldName));
}

namespace {

std::string_view FieldTextOf(const TDbfTable& table, const TDbfFieldDef& field) {
  assert(field.Offset + size_t{field.Length} <= table.RecordBuffer.size());
  const char* bytes = reinterpret_cast<const char*>(table.RecordBuffer.data()) + field.Offset;
  return dos::WithoutTrailingBlanks({bytes, field.Length});
}

}  // namespace

std::string_view DbfFieldText(const TDbfTable& table, std::string_view fieldName) {
  if (table.CurrentRecord > table.RecordCount) return {};  // DbfResult stays
  DbfFindField(table, fieldName);
  if (DbfResult != dbfOk) return {};
  // A handle whose create or append failed has fields but no record to read.
  if (table.CurrentRecord < 1) return {};
  return FieldTextOf(table, table.Fields[DbfFieldIndex]);
}

std::string_view DbfFieldTextAt(const TDbfTable& table, int fieldNumber) {
  if (fieldNumber < 1 || fieldNumber > table.FieldCount) {
    DbfResult = dbfFieldNotFound;
    return {};
  }
  DbfResult = dbfOk;
  if (table.CurrentRecord < 1 || table.CurrentRecord > table.RecordCount) return {};
  return FieldTextOf(table, table.Fields[fieldNumber]);
}

namespace {

void SetFieldNumber(TDbfTable& table, int fieldNumber, std::string_view value) {
  if (RefuseWrite(table)) return;
  if (const int rc = PendingForCurrent(table); rc != dos::dosOk) {
    DbfResult = static_cast<int16_t>(rc);
    return;
  }
  const TDbfFieldDef& field = table.Fields[fieldNumber];
  // Left-aligned and blank-padded, whatever the field type.
  uint8_t* bytes = table.PendingBytes.data() + FlagSize + field.Offset;
  const size_t copied = std::min<size_t>(value.size(), field.Length);
  std::copy_n(value.begin(), copied, bytes);
  std::fill(bytes + copied, bytes + field.Length, Blank);
  table.Modified = true;
  DbfResult = dbfOk;
}

}  // namespace

void DbfSetField(TDbfTable& table, std::string_view fieldName, std::string_view value) {
  if (!HasRecord(table, table.CurrentRecord)) {
    DbfResult = dbfNoCurrentRecord;
    return;
  }
  DbfFindField(table, fieldName);
  if (DbfResult != dbfOk) return;
  SetFieldNumber(table, DbfFieldIndex, value);
}

void DbfSetFieldAt(TDbfTable& table, int fieldNumber, std::string_view value) {
  if (!HasRecord(table, table.CurrentRecord)) {
    DbfResult = dbfNoCurrentRecord;
    return;
  }
  if (fieldNumber < 1 || fieldNumber > table.FieldCount) {
    DbfResult = dbfFieldNotFound;
    return;
  }
  SetFieldNumber(table, fieldNumber, value);
}
