// Moving between records, appending blank records and the deletion flag.
#include <algorithm>
#include <climits>

#include "dbf/dbf.h"
#include "dbf/dbfhandle.h"
#include "dbf/dbflayout.h"
#include "dos/errors.h"

using namespace dbf;
using namespace dbf::layout;

// The record that waits is written before another one is made current; its
// failure is the call's result, and the move is made all the same (a
// failed append has then left the table, which may put n beyond its end).
void DbfGoto(TDbfTable& table, int32_t recordNumber) {
  if (!HasRecord(table, recordNumber)) {
    DbfResult = dbfRecordOutOfRange;
    return;
  }
  const int written = WritePending(table);
  if (!HasRecord(table, recordNumber)) {
    DbfResult = static_cast<int16_t>(written);
    return;
  }
  const int read = ReadRecord(table, recordNumber);
  table.CurrentRecord = recordNumber;
  DbfResult = static_cast<int16_t>(written != dos::dosOk ? written : read);
}

void DbfSkip(TDbfTable& table) {
  if (table.CurrentRecord >= table.RecordCount) {
    DbfEof = true;
    DbfResult = dbfOk;
    return;
  }
  DbfGoto(table, table.CurrentRecord + 1);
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
  if (const int rc = WritePending(table); rc != dos::dosOk) {
    DbfResult = static_cast<int16_t>(rc);
    table.CurrentRecord = 0;
    return;
  }
  const int32_t n = table.RecordCount + 1;
  // Live and blank; it reaches the file once it is complete.
  std::fill(table.PendingBytes.begin(), table.PendingBytes.end(), Blank);
  table.PendingBytes.front() = LiveFlag;
  table.PendingBytes.back() = EndOfFileMarker;
  table.PendingRecord = n;
  table.PendingAppended = true;
  table.RecordCount = n;
  table.CurrentRecord = n;
  table.Modified = true;
  std::fill(table.RecordBuffer.begin(), table.RecordBuffer.end(), Blank);
  DbfResult = dbfOk;
}

void DbfFlush(TDbfTable& table) { DbfResult = static_cast<int16_t>(WritePending(table)); }

// Marking deleted does not count as a change: the header stays untouched.
void DbfSetDeleteFlag(TDbfTable& table, char flag) {
  if (!HasRecord(table, table.CurrentRecord)) return;
  if (RefuseWrite(table)) return;
  const uint8_t byte = static_cast<uint8_t>(flag);
  // An appended record not yet in the file takes the flag with it.
  if (table.PendingAppended && table.PendingRecord == table.CurrentRecord) {
    table.PendingBytes.front() = byte;
    DbfResult = dbfOk;
    return;
  }
  DbfResult = static_cast<int16_t>(
      WriteTable(table, FlagAt(table.DataStart, table.RecordLength, table.CurrentRecord), &byte, 1));
}

void DbfDelete(TDbfTable& table) { DbfSetDeleteFlag(table, static_cast<char>(DeletedFlag)); }

bool DbfIsDeleted(TDbfTable& table) {
  if (!HasRecord(table, table.CurrentRecord)) return false;
  if (table.PendingAppended && table.PendingRecord == table.CurrentRecord) {
    DbfResult = dbfOk;
    return table.PendingBytes.front() == DeletedFlag;
  }
  uint8_t flag = LiveFlag;
  if (ReadAheadFlag(table, table.CurrentRecord, flag)) {
    DbfResult = dbfOk;
    return flag == DeletedFlag;
  }
  const int rc =
      table.TableFile.ReadAt(FlagAt(table.DataStart, table.RecordLength, table.CurrentRecord), &flag, 1);
  DbfResult = static_cast<int16_t>(rc);
  return rc == dos::dosOk && flag == DeletedFlag;
}

TDbfRecordState DbfGotoRecord(TDbfTable& table, int32_t n) {
  DbfGoto(table, n);
  if (DbfResult != dbfOk) return TDbfRecordState::Unreadable;
  const bool deleted = DbfIsDeleted(table);
  if (DbfResult != dbfOk) return TDbfRecordState::Unreadable;
  return deleted ? TDbfRecordState::Deleted : TDbfRecordState::Live;
}
