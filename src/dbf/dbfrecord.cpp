// Moving between records, appending blank records and the deletion flag.
#include <climits>
#include <vector>

#include "dbf/dbf.h"
#include "dbf/dbfhandle.h"
#include "dbf/dbflayout.h"
#include "dos/errors.h"

using namespace dbf;
using namespace dbf::layout;

void DbfGoto(TDbfTable& table, int32_t recordNumber) {
  if (!HasRecord(table, recordNumber)) {
    DbfResult = dbfRecordOutOfRange;
    return;
  }
  DbfResult = static_cast<int16_t>(ReadRecord(table, recordNumber));
  table.CurrentRecord = recordNumber;
}

void DbfSkip(TDbfTable& table) {
  if (table.CurrentRecord >= table.RecordCount) {
    DbfEof = true;
    DbfResult = dbfOk;
    return;
  }
  ++table.CurrentRecord;
  DbfResult = static_cast<int16_t>(ReadRecord(table, table.CurrentRecord));
}

// A failed append leaves the record count as it was and no current record,
// so the field writes that follow it change no existing record.
void DbfAppendBlank(TDbfTable& table) {
  if (RefuseWrite(table)) {
    table.CurrentRecord = 0;
    return;
  }
  if (!table.TableFile.IsOpen() || table.RecordCount == INT32_MAX) {
    DbfResult = table.TableFile.IsOpen() ? dos::dosDiskWriteError : dos::dosInvalidHandle;
    table.CurrentRecord = 0;
    return;
  }
  const int32_t n = table.RecordCount + 1;
  // The new record over the old end-of-file marker, and the marker behind it.
  std::vector<uint8_t> bytes(table.RecordLength + size_t{1}, Blank);
  bytes.front() = LiveFlag;
  bytes.back() = EndOfFileMarker;
  const int rc = table.TableFile.WriteAt(FlagAt(table.DataStart, table.RecordLength, n), bytes.data(),
                                         bytes.size());
  if (rc != dos::dosOk) {
    // A write cut short (disk full) may have covered the old end-of-file
    // marker with the new record's flag: put the marker back, so readers that
    // stop at it see no half-written record.
    const uint8_t marker = EndOfFileMarker;
    table.TableFile.WriteAt(FlagAt(table.DataStart, table.RecordLength, n), &marker, 1);
    DbfResult = static_cast<int16_t>(rc);
    table.CurrentRecord = 0;
    return;
  }
  table.RecordCount = n;
  table.CurrentRecord = n;
  table.Modified = true;
  std::fill(table.RecordBuffer.begin(), table.RecordBuffer.end(), Blank);

  // The count goes into the header at once, after the record itself: a
  // program killed before close loses no appended record.
  uint8_t count[RecordCountSize];
  Put32(count, static_cast<uint32_t>(n));
  DbfResult = static_cast<int16_t>(table.TableFile.WriteAt(RecordCountAt, count, sizeof count));
}

// Marking deleted does not count as a change: the header stays untouched.
void DbfSetDeleteFlag(TDbfTable& table, char flag) {
  if (!HasRecord(table, table.CurrentRecord)) return;
  if (RefuseWrite(table)) return;
  const uint8_t byte = static_cast<uint8_t>(flag);
  DbfResult = static_cast<int16_t>(
      table.TableFile.WriteAt(FlagAt(table.DataStart, table.RecordLength, table.CurrentRecord), &byte, 1));
}

void DbfDelete(TDbfTable& table) { DbfSetDeleteFlag(table, static_cast<char>(DeletedFlag)); }

bool DbfIsDeleted(TDbfTable& table) {
  if (!HasRecord(table, table.CurrentRecord)) return false;
  uint8_t flag = LiveFlag;
  const int rc =
      table.TableFile.ReadAt(FlagAt(table.DataStart, table.RecordLength, table.CurrentRecord), &flag, 1);
  DbfResult = static_cast<int16_t>(rc);
  return rc == dos::dosOk && flag == DeletedFlag;
}
