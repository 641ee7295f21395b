/*
 * Serves walks with pointers into the handle's read-ahead buffer, refilling it only when record n
 * is not held.
 */
#include "dbf/dbfblockwalk.h"

#include "dbf/dbfhandle.h"
#include "dos/errors.h"
#include "dos/textrules.h"

using namespace dbf;

std::string_view DbfFieldTextIn(const TDbfRecordView& record, int fieldNumber) {
  return dos::WithoutTrailingBlanks(DbfFieldBytesIn(record, fieldNumber));
}

bool DbfReadBlockFrom(TDbfTable& table, int32_t n, TDbfRecordBlock& block) {
  if (!HasRecord(table, n) || table.RecordLength == 0 || table.PendingRecord != 0) return false;
  TReadAhead& ahead = table.ReadAhead;
  if (!Holds(ahead, n) && ReadAheadFrom(table, n) != dos::dosOk) return false;
  block.first = n;
  // A block may start inside the buffer: with records 201 to 300 held, n = 250 gives 51 records.
  block.count = ahead.first + ahead.count - n;
  block.records = ahead.records.data() + static_cast<size_t>(n - ahead.first) * table.RecordLength;
  return true;
}
