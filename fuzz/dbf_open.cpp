// Table files from outside: open arbitrary bytes, read every record and
// field, walk the live records both ways and in blocks, then change a
// record and append one (each written whole once complete, and read back
// as set), and open it for reading only, which refuses every write.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/dbf.h"
#include "dbf/dbfblockwalk.h"
#include "dbf/dbfwalk.h"
#include "dos/errors.h"
#include "fuzzfiles.h"

namespace {

constexpr std::string_view kValue = "fuzz value";

// A value as a field of the length holds it and DbfGetField returns it.
std::string AsStored(std::string_view value, size_t length) {
  std::string stored(value.substr(0, length));
  while (!stored.empty() && stored.back() == ' ') stored.pop_back();
  return stored;
}

}  // namespace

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
  // Walked forwards and then backwards (served from records read ahead),
  // each record reads as the file's bytes hold it, its deletion flag too.
  auto readsAsTheBytes = [&](int32_t n) {
    const size_t at = table.DataStart - size_t{1} + size_t(n - 1) * table.RecordLength;
    if (DbfResult != dbfOk || at + table.RecordLength > size) return DbfResult != dbfOk;
    if (DbfIsDeleted(table) != (data[at] == '*')) return false;
    for (int i = 1; i <= table.FieldCount; ++i) {
      const std::string value = DbfGetField(table, table.Fields[i].Name);
      const TDbfFieldDef& field = table.Fields[DbfFieldIndex];  // the first of a name wins
      const std::string_view bytes(reinterpret_cast<const char*>(data) + at + 1 + field.Offset, field.Length);
      if (value != AsStored(bytes, field.Length)) return false;
    }
    return true;
  };
  for (int32_t n = 1; n <= records; ++n) {
    DbfGoto(table, n);
    if (!readsAsTheBytes(n)) abort();
  }
  for (int32_t n = static_cast<int32_t>(records); n >= 1; --n) {
    DbfGoto(table, n);
    if (!readsAsTheBytes(n)) abort();
  }
  DbfGoto(table, 1);
  for (int steps = 0; steps < 64 && !DbfEof; ++steps) DbfSkip(table);
  // The walks over the live records visit, in their order, exactly the
  // records whose bytes are in the file and not marked deleted.
  auto isLive = [&](int64_t n) {
    const size_t at = table.DataStart - size_t{1} + size_t(n - 1) * table.RecordLength;
    return at + table.RecordLength <= size && data[at] != '*';
  };
  int64_t live = 0;
  for (int64_t n = 1; n <= records; ++n) live += isLive(n);
  for (const TDbfDirection direction : {TDbfDirection::Forwards, TDbfDirection::Backwards}) {
    int64_t visited = 0, previous = 0;
    const bool through = DbfForEachLive(table, DbfAllRecords(table, direction), [&](int32_t n) {
      if (!isLive(n) || (previous != 0 && (direction == TDbfDirection::Forwards) != (n > previous))) abort();
      previous = n;
      ++visited;
    });
    if (!through || visited != live) abort();
  }
  // The walk in blocks visits the same records, each with the file's bytes.
  int64_t inBlocks = 0, previous = 0;
  const bool through = DbfForEachLiveInBlocks(table, [&](int32_t n, const TDbfRecordView& record) {
    if (!isLive(n) || n <= previous) abort();
    const size_t at = table.DataStart + size_t(n - 1) * table.RecordLength;
    for (int i = 1; i <= table.FieldCount; ++i) {
      const TDbfFieldDef& field = table.Fields[i];
      const std::string_view bytes(reinterpret_cast<const char*>(data) + at + field.Offset, field.Length);
      if (DbfFieldBytesIn(record, i) != bytes || DbfFieldTextIn(record, i) != AsStored(bytes, field.Length))
        abort();
    }
    previous = n;
    ++inBlocks;
  });
  if (!through || inBlocks != live) abort();

  // A change of record 1, then an appended record: each written whole once
  // complete, and read back as set.
  if (table.RecordCount > 0) {
    DbfGoto(table, 1);
    for (int i = 1; i <= table.FieldCount; ++i) DbfSetField(table, table.Fields[i].Name, "changed");
  }
  DbfAppendBlank(table);
  const bool appended = DbfResult == dbfOk;
  for (int i = 1; i <= table.FieldCount; ++i) DbfSetField(table, table.Fields[i].Name, kValue);
  DbfFlush(table);
  if (appended && DbfResult == dbfOk) {
    const int32_t last = table.RecordCount;
    DbfGoto(table, last);
    for (int i = 1; i <= table.FieldCount; ++i) {
      DbfFindField(table, table.Fields[i].Name);
      if (DbfGetField(table, table.Fields[i].Name) != AsStored(kValue, table.Fields[DbfFieldIndex].Length)) abort();
    }
    if (DbfIsDeleted(table)) abort();
    DbfDelete(table);
    if (!DbfIsDeleted(table)) abort();
    // Read afresh: the new record is counted.
    DbfReopen(table);
    if (table.TableFile.IsOpen() && table.RecordCount != last) abort();
  }
  DbfClose(table);

  // Read only: every write refused, the file unchanged.
  TDbfTable reader;
  DbfOpenReadOnly(reader, work.dosPath);
  if (reader.TableFile.IsOpen()) {
    uint64_t before = 0, after = 0;
    reader.TableFile.Size(before);
    DbfAppendBlank(reader);
    if (DbfResult != dos::dosAccessDenied) abort();
    if (reader.RecordCount > 0) {
      DbfGoto(reader, 1);
      DbfSetField(reader, reader.Fields[1].Name, kValue);
      DbfFlush(reader);
    }
    reader.TableFile.Size(after);
    if (after != before) abort();
  }
  DbfClose(reader);
  return 0;
}
