// Storing a new entry: the record appended to the catalogue table and written
// whole. The full screen then puts its line into the entry list
// (intake/storeentry.h).
#pragma once
#include <cstdint>

#include "dbf/dbf.h"
#include "entry/entryrecord.h"

// Entry lines carry 16-bit record numbers: no record may be numbered higher.
inline constexpr int32_t MaxEntryRecordNumber = 65535;

// Whether a table of recordCount records can take one more whose number an
// entry line can hold.
bool RecordNumberLeft(int32_t recordCount);

// Appends a record with the values of record (by field name) to table and
// writes it whole. 0, or the error code of what failed: the record is then
// not in the table, or marked deleted where a value was refused before it
// was written.
int AppendEntry(TDbfTable& table, const EntryRecord& record);

// After an append whose values or write failed: a record refused before it
// was written goes to the file marked deleted, so nothing of it comes back
// as an entry. (A refused append, or a record the file would not take,
// leaves no current record, and nothing is done.)
void DiscardAppended(TDbfTable& table);
