// Table files from outside: open arbitrary bytes, read every record and
// field, then append to the table and write into it.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "dbf/dbf.h"
#include "fuzzfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzfiles::TWorkFile& work = fuzzfiles::WorkFileWith("F", ".DBF", data, size);
  TDbfTable table;
  DbfOpen(table, work.dosPath);
  // A refused file leaves a cleared handle; an opened one has every field
  // inside the record buffer.
  if (!table.TableFile.IsOpen() && (table.FieldCount != 0 || !table.RecordBuffer.empty())) abort();
  for (int i = 1; i <= table.FieldCount; ++i)
    if (table.Fields[i].Offset + size_t{table.Fields[i].Length} > table.RecordBuffer.size()) abort();

  // Every record takes at least its flag byte, so no more than size records
  // can be in the file, whatever count the header announces.
  const int64_t records = std::min<int64_t>(table.RecordCount, static_cast<int64_t>(size) + 1);
  for (int32_t n = 1; n <= records; ++n) {
    DbfGoto(table, n);
    DbfIsDeleted(table);
    for (int i = 1; i <= table.FieldCount; ++i) {
      const std::string value = DbfGetField(table, table.Fields[i].Name);
      if (value.size() > table.Fields[DbfFieldIndex].Length) abort();  // the first of a name wins
    }
  }
  DbfGoto(table, 1);
  for (int steps = 0; steps < 64 && !DbfEof; ++steps) DbfSkip(table);

  DbfAppendBlank(table);
  for (int i = 1; i <= table.FieldCount; ++i) DbfSetField(table, table.Fields[i].Name, "fuzz value");
  DbfDelete(table);
  DbfClose(table);
  return 0;
}
