// Foreign tables from outside: arbitrary bytes opened as a table and read
// backwards through a field mapping, as the foreign table import reads them.
// The first 90 bytes, when there are that many, are the nine mapping names
// (ten bytes each, cut at a zero byte); the rest is the table file. The extra
// fields of an extended catalogue are taken by name, numbers as they are
// written.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "entry/catalogschema.h"
#include "dbf/dbf.h"
#include "dbf/numbertext.h"
#include "exchange/exchange.h"
#include "fuzzfiles.h"

namespace {

constexpr size_t kNameBytes = 10;
constexpr size_t kMappingBytes = ExchangeFieldCount * kNameBytes;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFieldMapping mapping = DefaultFieldMapping();
  if (size >= kMappingBytes) {
    for (int i = 0; i < ExchangeFieldCount; ++i) {
      const char* name = reinterpret_cast<const char*>(data) + i * kNameBytes;
      mapping.Names[i] = std::string(name, strnlen(name, kNameBytes));
    }
    data += kMappingBytes;
    size -= kMappingBytes;
  }
  const fuzzfiles::TWorkFile& work = fuzzfiles::WorkFileWith("M", ".DBF", data, size);
  TDbfTable foreign;
  DbfOpen(foreign, work.dosPath);
  // Every record takes at least its flag byte: no more than size records
  // can be read, whatever the header says.
  const int32_t last = static_cast<int32_t>(std::min<int64_t>(foreign.RecordCount, int64_t(size) + 1));
  for (int32_t n = last; n > 0; --n) {
    DbfGoto(foreign, n);
    if (DbfResult != dbfOk) continue;
    DbfIsDeleted(foreign);
    const TEntryFieldNumbers fields = ForeignFieldNumbers(foreign, mapping);
    const TCatalogValues all = ImportedValues(foreign, fields);
    for (size_t row = 0; row < CatalogFields.size(); ++row) {
      if (fields[row] < 0 || fields[row] > foreign.FieldCount) abort();
      if (all[row].size() > 255) abort();
      // A name the mapping leaves empty gives nothing.
      if (const int place = CatalogFields[row].Place; place != NoDialogPlace && mapping.Names[place].length == 0 &&
                                                      !all[row].empty())
        abort();
    }
    for (size_t row = CatalogFieldCount; row < CatalogFields.size(); ++row) {
      if (all[row].size() > 255) abort();
      const TCatalogFieldDef& field = CatalogFields[row];
      if (field.Type == 'N' && DbaseNumberText(all[row], field.Length).size() != field.Length) abort();
    }
  }
  DbfClose(foreign);
  return 0;
}
