// Data exchange and maintenance: packing, the foreign table import, the text
// export and the text import. The command handlers are in exchange/handlers.h;
// the rules they follow are the plain functions here, shared with the tests
// and the benchmarks.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf.h"
#include "entry/catalogschema.h"
#include "entry/entrystore.h"
#include "entry/worktable.h"
#include "tv/datarec.h"

namespace dos {
class TTextReader;
class TTextWriter;
}  // namespace dos
namespace tv {
class TDialog;
class TStringCollection;
}  // namespace tv

// The values of one entry in the order of the exchange files and of the
// mapping dialog, which is the record dialog's (EntryFields): NAME, DIR,
// SIZE, VOLUME, BOX, RES, COLORS, TYPE, REMARK.
inline constexpr int ExchangeFieldCount = EntryFieldCount;
using TExchangeValues = std::array<std::string, ExchangeFieldCount>;
inline constexpr std::array<std::string_view, ExchangeFieldCount> ExchangeFieldNames = [] {
  std::array<std::string_view, ExchangeFieldCount> names;
  for (int i = 0; i < ExchangeFieldCount; ++i) names[i] = EntryFields[i].Name;
  return names;
}();

// ---- Storing imported entries

enum class TStoreResult {
  Stored,
  NoRoom,  // the next record's number would not fit an entry line
  Failed,  // the record could not be written (disk full, read-only table)
};

// Appends one record with the values (each cut to its field) to the
// catalogue, writes it whole, and adds the entry line of the whole NAME
// value and the new record's number to lines (an import puts its lines into
// the entry list when its run ends, sorted once). A record that cannot be
// written gets no line: it is not in the table, or marked deleted where a
// value was refused before it was written.
TStoreResult StoreImportedEntry(TDbfTable& catalogue, std::vector<std::string>& lines,
                                const TExchangeValues& values);
// The same with a value for every row of CatalogFields (the extra fields of
// an extended catalogue too), into the fields found once for the run
// (EntryFieldNumbersOf).
TStoreResult StoreImportedEntry(TDbfTable& catalogue, const TEntryFieldNumbers& fields,
                                std::vector<std::string>& lines, const TCatalogValues& values);

// Why a run stopped early: nothing shown (Stored) or the program's message.
void ReportStoreResult(TStoreResult result);

// "Die Datei enthält jetzt" + counter in 5 columns + " Datensätze."
std::string ImportedCountText(int counter);

// ---- Packing

// Writes the live records of the catalogue, in their order, into work: a new
// table of the catalogue schema made afresh under workName (whatever stood
// there is removed first, never a link's target) and locked from its
// creation. onRecord sees every record number, deleted ones included. True
// when the work table was created and filled without an error: it is then
// left open, locked, every record and its count in the file. False also when
// a record of the catalogue could not be read (records that the header
// announces beyond the end of the file do not exist and are passed over);
// the work table is then closed and deleted again.
bool WritePackedTable(TDbfTable& catalogue, TDbfTable& work, const std::string& workName,
                      const TRecordProgress& onRecord);

// ---- Text export

// The current record as an export line without its line end.
std::string ExportLine(const TDbfTable& table);
// The field numbers of the nine exchange fields in the table (0 where it
// lacks one: its value is empty), found once for a whole export.
using TExportFieldNumbers = std::array<int, ExchangeFieldCount>;
TExportFieldNumbers ExportFieldNumbersOf(const TDbfTable& table);
std::string ExportLine(const TDbfTable& table, const TExportFieldNumbers& fields);

// Writes one line per record, from record 1 to RecordCount. 0, or the error
// code of the first line that could not be written.
int WriteExportLines(TDbfTable& table, dos::TTextWriter& out, const TRecordProgress& onRecord);

// ---- Text import

size_t CountCommas(std::string_view line);
// Takes everything up to the first ',' (or the whole line) off the front of
// line, with that one ','. Blanks are not trimmed.
std::string_view TakeValue(std::string_view& line);
// The nine values of an import line; false when it is skipped (empty, or
// fewer than 8 commas). Anything after the ninth value is dropped.
bool SplitImportLine(std::string_view line, TExchangeValues& values);

inline constexpr int MaxImportedEntries = 10000;

struct TImportResult {
  TStoreResult store = TStoreResult::Stored;
  int readError = 0;  // the file could not be read on
};

// Reads the lines to the end of the file and imports each suitable one while
// the counter is below the limit; counter grows per imported line. The lines
// of the imported entries are in list when it returns.
TImportResult ImportTextLines(dos::TTextReader& in, TDbfTable& catalogue,
                              tv::TStringCollection& list, int& counter,
                              const TRecordProgress& onLine);

// ---- Foreign table import

// The data record of the mapping dialog: for each catalogue field, in the
// exchange order, the name of the foreign field that holds its value.
#pragma pack(push, 1)
struct TFieldMapping {
  std::array<tv::TPString<10>, ExchangeFieldCount> Names;
};
#pragma pack(pop)

// The mapping that a table with the catalogue's own field names needs.
TFieldMapping DefaultFieldMapping();

// "Feldnamen der Datenbank", not yet shown; focus on the first input line.
tv::TDialog* MakeFieldMappingDialog();

// Where the value of each row of CatalogFields lies in the foreign table:
// for the nine rows with a place in the record dialog the field the mapping
// names there, for the rows after them the foreign field of the same name; 0
// where the table has none (or the mapping names none). Found once per run.
TEntryFieldNumbers ForeignFieldNumbers(const TDbfTable& foreign, const TFieldMapping& mapping);

// The values of the foreign table's current record to import, as
// DbfFieldText gives them, one per row (empty where fields has 0): views
// into the foreign table's current record.
TCatalogValues ImportedValues(const TDbfTable& foreign, const TEntryFieldNumbers& fields);

// Imports the live records of the foreign table from its last to its first
// while the counter stays within the limit; counter grows per record. The
// lines of the imported entries are in list when it returns.
TStoreResult ImportForeignRecords(TDbfTable& foreign, const TFieldMapping& mapping,
                                  TDbfTable& catalogue, tv::TStringCollection& list, int& counter,
                                  const TRecordProgress& onRecord);
