// The record that waits to be written: field changes collect in it until the
// record is complete, and it then goes to the file whole.
#include <algorithm>
#include <cassert>
#include <climits>
#include <vector>

#include "dbf/dbf.h"
#include "dbf/dbfhandle.h"
#include "dbf/dbflayout.h"
#include "dos/errors.h"

namespace dbf {
namespace {

using namespace layout;

// A write is taken into the host's file cache page by page, and a killed
// program may stop between two pages, never inside one. Pages are 4096 bytes
// or a multiple of it, so a write that does not cross a multiple of 4096 is
// whole or not there.
constexpr uint64_t kPageSpan = 4096;

bool WithinOnePage(uint64_t at, size_t length) { return at / kPageSpan == (at + length - 1) / kPageSpan; }

// The new record over the old end-of-file marker, and the marker behind it.
// Where the bytes cross a page, the record's first byte goes last: until then
// the old marker ends the table for every reader, so a write cut between
// pages leaves no part of a record in view.
int WriteAppended(TDbfTable& table, int32_t n) {
  const uint64_t at = FlagAt(table.DataStart, table.RecordLength, n);
  const uint8_t* bytes = table.PendingBytes.data();
  const size_t length = table.RecordLength + size_t{1};
  if (WithinOnePage(at, length)) {
    const int rc = WriteTable(table, at, bytes, length);
    if (rc != dos::dosOk) {
      // A write cut short (disk full) may have covered the old marker with
      // the new record's flag: put the marker back, so readers that stop at
      // it see no half-written record.
      const uint8_t marker = EndOfFileMarker;
      WriteTable(table, at, &marker, 1);
    }
    return rc;
  }
  const int rc = WriteTable(table, at + FlagSize, bytes + FlagSize, length - FlagSize);
  return rc != dos::dosOk ? rc : WriteTable(table, at, bytes, FlagSize);
}

}  // namespace

void AllocateBuffers(TDbfTable& table) {
  table.RecordBuffer.assign(table.RecordLength, Blank);
  table.PendingBytes.assign(table.RecordLength + size_t{1}, Blank);
  table.PendingRecord = 0;
  table.PendingAppended = false;
}

int PendingForCurrent(TDbfTable& table) {
  const int32_t n = table.CurrentRecord;
  assert(HasRecord(table, n));
  if (table.PendingRecord == n) return dos::dosOk;
  if (int rc = WritePending(table)) return rc;
  // Begun from the file, not from RecordBuffer: the record as it is now, even
  // where the last read of it failed.
  const size_t fieldBytes = table.RecordLength - FlagSize;
  if (fieldBytes > 0) {
    const int rc = table.TableFile.ReadAt(FieldBytesAt(table.DataStart, table.RecordLength, n),
                                          table.PendingBytes.data() + FlagSize, fieldBytes);
    if (rc != dos::dosOk) return rc;
  }
  table.PendingRecord = n;
  table.PendingAppended = false;
  return dos::dosOk;
}

int WritePending(TDbfTable& table) {
  const int32_t n = table.PendingRecord;
  if (n == 0) return dos::dosOk;
  const bool appended = table.PendingAppended;
  table.PendingRecord = 0;
  table.PendingAppended = false;
  if (!appended) {
    // The field bytes only: the flag is written by itself (DbfDelete).
    const size_t fieldBytes = table.RecordLength - FlagSize;
    if (fieldBytes == 0) return dos::dosOk;
    return WriteTable(table, FieldBytesAt(table.DataStart, table.RecordLength, n),
                      table.PendingBytes.data() + FlagSize, fieldBytes);
  }
  assert(n == table.RecordCount);
  const int rc = WriteAppended(table, n);
  if (rc != dos::dosOk) {
    // Not in the file, so not in the table: the count as before, and no
    // current record for field writes to change.
    table.RecordCount = n - 1;
    if (table.CurrentRecord == n) table.CurrentRecord = 0;
    return rc;
  }
  // Counted only now that the record is wholly in the file; at once, so a
  // program killed before close loses no completed record.
  uint8_t count[RecordCountSize];
  Put32(count, static_cast<uint32_t>(n));
  return WriteTableHead(table, RecordCountAt, count, sizeof count);
}

}  // namespace dbf

void DbfAppendRecords(TDbfTable& table, const uint8_t* records, int32_t count) {
  using namespace dbf;
  using namespace dbf::layout;
  if (RefuseWrite(table)) return;
  if (!table.TableFile.IsOpen() || count < 0 || table.RecordCount > INT32_MAX - count) {
    DbfResult = table.TableFile.IsOpen() ? dos::dosDiskWriteError : dos::dosInvalidHandle;
    return;
  }
  if (const int rc = WritePending(table); rc != dos::dosOk) {
    DbfResult = static_cast<int16_t>(rc);
    return;
  }
  table.CurrentRecord = 0;
  if (count == 0) {
    DbfResult = dbfOk;
    return;
  }
  std::vector<uint8_t> block(records, records + size_t{table.RecordLength} * static_cast<size_t>(count));
  block.push_back(EndOfFileMarker);
  const int32_t first = table.RecordCount + 1;
  const uint64_t at = FlagAt(table.DataStart, table.RecordLength, first);
  int rc = WriteTable(table, at + FlagSize, block.data() + FlagSize, block.size() - FlagSize);
  if (rc == dos::dosOk) rc = WriteTable(table, at, block.data(), FlagSize);
  if (rc == dos::dosOk) {
    uint8_t counted[RecordCountSize];
    Put32(counted, static_cast<uint32_t>(first - 1 + count));
    rc = WriteTableHead(table, RecordCountAt, counted, sizeof counted);
    // Not counted, so not in view either: the old marker back in its place.
    if (rc != dos::dosOk) WriteTable(table, at, &EndOfFileMarker, 1);
  }
  if (rc == dos::dosOk) {
    table.RecordCount = first - 1 + count;
    table.Modified = true;
  }
  DbfResult = static_cast<int16_t>(rc);
}
