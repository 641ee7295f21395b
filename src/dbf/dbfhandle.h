// Helpers shared by the engine's operations; not for callers of the engine.
#pragma once
#include <cstdint>
#include <string>

#include "dbf/dbf.h"

namespace dbf {

// A name without any '.' (also in its directory part) gets ".dbf".
std::string TableFileName(const std::string& name);

// The closed state: no file, no records, no buffer, all numbers 0. The field
// table is kept only when asked (DbfCreate works on the caller's fields).
void ClearHandle(TDbfTable& table, bool keepFields = false);

// True when record n exists in the table.
inline bool HasRecord(const TDbfTable& table, int64_t n) {
  return n >= 1 && n <= table.RecordCount;
}

// A table opened for reading only refuses every write with access denied;
// true when the write is refused (DbfResult is set).
bool RefuseWrite(const TDbfTable& table);

// Today's date from the installed clock into header bytes 1 to 3.
void StampToday(uint8_t* header);

// Reads record n's field bytes into RecordBuffer, from the records read
// ahead when they hold it; on a failed read the buffer holds blanks, so no
// stale or partial values are returned.
int ReadRecord(TDbfTable& table, int32_t n);

// Reads about 64 KiB of records from n on into the records read ahead,
// whichever way the walk went before: 0 or the error code of the read.
int ReadAheadFrom(TDbfTable& table, int32_t n);

// True when the records read ahead hold record n as the file holds it now.
inline bool Holds(const TReadAhead& ahead, int32_t n) {
  return ahead.writes && ahead.stamp == ahead.writes->count && n >= ahead.first &&
         n - ahead.first < ahead.count;
}

// Record n's deletion flag as read ahead; false when it is not held. Inline:
// a walk asks it of every record.
inline bool ReadAheadFlag(const TDbfTable& table, int32_t n, uint8_t& flag) {
  if (!Holds(table.ReadAhead, n)) return false;
  flag = table.ReadAhead.records[static_cast<size_t>(n - table.ReadAhead.first) * table.RecordLength];
  return true;
}

// Every write of the engine to a table file goes through here: it is counted
// for the file, so no handle serves a record read before it.
int WriteTable(TDbfTable& table, uint64_t offset, const void* bytes, size_t n);

// The same for bytes of the header that change with every record (its
// count): through the mapped first page of the file where there is one, so
// such a change costs no system call (dos::TBlockFile::WriteHeadAt).
int WriteTableHead(TDbfTable& table, uint64_t offset, const void* bytes, size_t n);

// Joins the handle to the write count of its file, once the file is open.
void AttachWrites(TDbfTable& table);

// The buffers of an opened or created table: RecordBuffer of blanks and room
// for the record that waits to be written.
void AllocateBuffers(TDbfTable& table);

// The waiting record for the current record, begun from the file's bytes
// when nothing waits yet: 0 or the error code of that read.
int PendingForCurrent(TDbfTable& table);

// Writes the waiting record, if any, and forgets it: 0 or the error code.
int WritePending(TDbfTable& table);

}  // namespace dbf
