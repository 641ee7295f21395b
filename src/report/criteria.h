// The matcher: selects records of a table by the nine entry values. Reports
// (output by criteria) and the exact search with find-next share it, and with
// it the criteria and the continuation point kept in the application object.
#pragma once
#include <cstdint>

#include "dbf/dbf.h"
#include "entry/entryrecord.h"

inline constexpr int32_t kNoMatch = -1;

// True when every non-empty criterion is a contiguous piece of its field's
// value (exact bytes, case and blanks significant, no wildcards). Looks at
// the table's current record buffer; deleted records are tested like others.
bool RecordMatches(const TDbfTable& table, const EntryRecord& criteria);

// Walks the table from record `from` (1 when below 1) to RecordCount and
// returns the first matching record number, or kNoMatch. Record numbers are
// 32-bit here so that tables beyond 32,767 records are walked to their end.
int32_t FindMatchFrom(TDbfTable& table, const EntryRecord& criteria, int32_t from);
