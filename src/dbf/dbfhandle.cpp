/*
 * Keeps the state of a table handle: clearing it, reading records into it and counting writes to
 * its file. ReadRecord serves a record from the block read ahead, refills that block when it does
 * not hold the record, and falls back to reading the record alone. WriteTable and WriteTableHead
 * raise a count shared by the handles on one file, which makes blocks read earlier stale.
 * AttachWrites must therefore follow each ClearHandle once the file is in the handle, or no block
 * counts as held.
 */
#include "dbf/dbfhandle.h"

#include <algorithm>
#include <cassert>

#include "dbf/dbflayout.h"
#include "dos/clock.h"
#include "dos/errors.h"

namespace dbf {

std::string TableFileName(const std::string& name) {
  if (name.find('.') != std::string::npos) return name;
  return name + ".dbf";
}

void ClearHandle(TDbfTable& table, bool keepFields) {
  // The old file object is dropped here, so a caller that wants to keep the file open must move it
  // out first, as DbfReopen does.
  table.TableFile = dos::TBlockFile();
  if (!keepFields) {
    table.FieldCount = 0;
    table.Fields = TDbfFieldTable();
  }
  table.UpdateYear = table.UpdateMonth = table.UpdateDay = 0;
  table.RecordCount = 0;
  table.CurrentRecord = 0;
  table.DataStart = 0;
  table.RecordLength = 0;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(table.RecordBuffer);
  table.Modified = false;
  std::vector<uint8_t>().swap(table.PendingBytes);
  table.PendingRecord = 0;
  table.PendingAppended = false;
  table.ReadAhead = TReadAhead();
}

bool RefuseWrite(const TDbfTable& table) {
  if (!table.TableFile.IsReadOnly()) return false;
  DbfResult = dos::dosAccessDenied;
  return true;
}

void StampToday(uint8_t* header) {
  const dos::TDateTime now = dos::Clock().Now();
  // The cast keeps the low 8 bits: 2024 is stored as 124.
  header[layout::YearAt] = static_cast<uint8_t>(now.year - layout::YearBase);
  header[layout::MonthAt] = static_cast<uint8_t>(now.month);
  header[layout::DayAt] = static_cast<uint8_t>(now.day);
}

namespace {

// About 64 KiB of records per read while a walk keeps its direction.
constexpr size_t kReadAheadBytes = 64 * 1024;

int32_t SpanOf(const TDbfTable& table) {
  return static_cast<int32_t>(std::max<size_t>(1, kReadAheadBytes / table.RecordLength));
}

// Reads count records from first on into the records read ahead.
int ReadRecords(TDbfTable& table, int32_t first, int32_t count) {
  TReadAhead& ahead = table.ReadAhead;
  // Emptied before the read, so that after a failure Holds finds no record in the overwritten
  // bytes.
  ahead.count = 0;
  ahead.records.resize(static_cast<size_t>(count) * table.RecordLength);
  const int rc = table.TableFile.ReadAt(layout::FlagAt(table.DataStart, table.RecordLength, first),
                                        ahead.records.data(), ahead.records.size());
  if (rc != dos::dosOk) return rc;
  ahead.first = first;
  ahead.count = count;
  ahead.stamp = ahead.writes ? ahead.writes->count : 0;
  return dos::dosOk;
}

// Reads the records around n: those from n on when the walk goes forwards,
// those up to n when it goes backwards, else n alone.
int ReadAround(TDbfTable& table, int32_t n) {
  const TReadAhead& ahead = table.ReadAhead;
  const int32_t span = SpanOf(table);
  int32_t first = n, count = 1;
  if (ahead.lastRead != 0 && n == ahead.lastRead + 1) {
    count = std::min(span, table.RecordCount - n + 1);
  } else if (ahead.lastRead != 0 && n == ahead.lastRead - 1) {
    // With 100-byte records the span is 655, so going back to record 1000 reads records 346 to
    // 1000.
    first = std::max(1, n - span + 1);
    count = n - first + 1;
  }
  return ReadRecords(table, first, count);
}

}  // namespace

int ReadAheadFrom(TDbfTable& table, int32_t n) {
  return ReadRecords(table, n, std::min(SpanOf(table), table.RecordCount - n + 1));
}

int ReadRecord(TDbfTable& table, int32_t n) {
  if (table.RecordLength <= layout::FlagSize) return dos::dosOk;  // no field bytes
  const size_t fieldBytes = table.RecordLength - layout::FlagSize;
  assert(table.RecordBuffer.size() >= fieldBytes);
  TReadAhead& ahead = table.ReadAhead;
  if (Holds(ahead, n) || ReadAround(table, n) == dos::dosOk) {
    const uint8_t* record = ahead.records.data() + static_cast<size_t>(n - ahead.first) * table.RecordLength;
    std::copy_n(record + layout::FlagSize, fieldBytes, table.RecordBuffer.data());
    ahead.lastRead = n;
    return dos::dosOk;
  }
  // The records around it could not be read (the file ends early, a disk
  // error): the record alone says whether it can be.
  ahead.lastRead = 0;
  const int rc = table.TableFile.ReadAt(layout::FieldBytesAt(table.DataStart, table.RecordLength, n),
                                        table.RecordBuffer.data(), fieldBytes);
  if (rc != dos::dosOk) std::fill(table.RecordBuffer.begin(), table.RecordBuffer.end(), layout::Blank);
  return rc;
}

int WriteTable(TDbfTable& table, uint64_t offset, const void* bytes, size_t n) {
  // Counted before the write and whatever its result, since a failed write may still have changed
  // some bytes.
  if (table.ReadAhead.writes) ++table.ReadAhead.writes->count;
  return table.TableFile.WriteAt(offset, bytes, n);
}

int WriteTableHead(TDbfTable& table, uint64_t offset, const void* bytes, size_t n) {
  if (table.ReadAhead.writes) ++table.ReadAhead.writes->count;
  return table.TableFile.WriteHeadAt(offset, bytes, n);
}

void AttachWrites(TDbfTable& table) { table.ReadAhead.writes = WritesOf(table.TableFile); }

}  // namespace dbf
