#include "entry/extend.h"

#include <bit>

#include "entry/catalogschema.h"
#include "dbf/numbertext.h"
#include "dos/errors.h"
#include "entry/worktable.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A number of decimal digits only; false for anything else, or for more
// digits than any field holds.
bool ParseDigits(std::string_view text, uint64_t& value) {
  constexpr size_t kMaxDigits = 18;  // below 2^64 whatever the digits
  if (text.empty() || text.size() > kMaxDigits) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

std::string ExtendedValue(const TCatalogFieldDef& field, const TClassicFacts& facts) {
  uint64_t number = 0;
  if (field.Name == CatalogField::Bytes) number = facts.Bytes;
  else if (field.Name == CatalogField::Width) number = facts.Width;
  else if (field.Name == CatalogField::Height) number = facts.Height;
  else if (field.Name == CatalogField::Bits) number = facts.Bits;
  return field.Type == 'N' ? DbaseNumberText(std::to_string(number), field.Length) : std::string();
}

bool CopyExtendedRecord(TDbfTable& catalogue, TDbfTable& work, bool deleted) {
  const TClassicFacts facts =
      ClassicFactsOf(DbfFieldText(catalogue, CatalogField::Size), DbfFieldText(catalogue, CatalogField::Res),
                     DbfFieldText(catalogue, CatalogField::Colors));
  DbfAppendBlank(work);
  if (DbfResult != dbfOk) return false;
  // The table's own fields lead the work table's, each in its place.
  for (int field = 1; field <= catalogue.FieldCount; ++field) {
    DbfSetFieldAt(work, field, DbfFieldTextAt(catalogue, field));
    if (DbfResult != dbfOk) return false;
  }
  for (int field = catalogue.FieldCount + 1; field <= work.FieldCount; ++field) {
    const size_t row = CatalogRow(work.Fields[field].Name);
    if (row >= CatalogFields.size()) return false;
    DbfSetFieldAt(work, field, ExtendedValue(CatalogFields[row], facts));
    if (DbfResult != dbfOk) return false;
  }
  // Marked in the record that waits: it reaches the file whole, flag and all.
  if (deleted) DbfDelete(work);
  DbfFlush(work);
  return DbfResult == dbfOk;
}

}  // namespace

TClassicFacts ClassicFactsOf(std::string_view size, std::string_view res, std::string_view colors) {
  TClassicFacts facts;
  if (!ParseDigits(Trimmed(size), facts.Bytes)) facts.Bytes = 0;
  const std::string_view resolution = Trimmed(res);
  const size_t x = resolution.find('x');
  if (x == std::string_view::npos || !ParseDigits(resolution.substr(0, x), facts.Width) ||
      !ParseDigits(resolution.substr(x + 1), facts.Height))
    facts.Width = facts.Height = 0;
  uint64_t count = 0;
  if (ParseDigits(Trimmed(colors), count) && std::has_single_bit(count))
    facts.Bits = static_cast<uint64_t>(std::countr_zero(count));
  return facts;
}

int WriteExtendedTable(TDbfTable& catalogue, TDbfTable& work, const std::string& workName,
                       const TRecordProgress& onRecord) {
  // The engine's code of the step that failed; never 0 for a failure.
  auto failure = [] { return DbfResult != dbfOk ? int{DbfResult} : int{dos::dosDiskReadError}; };
  if (FieldCountOfItsFieldsAnd(catalogue, ExtendedSchema) > DbfMaxFields) return ExtendTooManyFields;
  int error = CreateWorkTableOfItsFields(catalogue, work, workName, ExtendedSchema) ? 0 : failure();
  // Every record the file holds, deleted or not: a record that cannot be
  // read must not turn into a blank one.
  const int32_t inFile = RecordsInFile(catalogue);
  for (int32_t n = 1; error == 0 && n <= inFile; ++n) {
    if (onRecord) onRecord(n);
    const TDbfRecordState state = DbfGotoRecord(catalogue, n);
    if (state == TDbfRecordState::Unreadable ||
        !CopyExtendedRecord(catalogue, work, state == TDbfRecordState::Deleted))
      error = failure();
  }
  // A half-written work table is of no use; on a full disk it takes the
  // room the user needs.
  if (error != 0) DiscardWorkTable(work, workName);
  return error;
}
