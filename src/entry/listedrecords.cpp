/*
 * Walks a table's live records from the highest listable number down, and counts them by the same
 * walk.
 */
#include "entry/listedrecords.h"

#include <algorithm>

#include "dbf/dbfwalk.h"
#include "entry/entrystore.h"

int32_t LastListableRecord(int32_t recordCount) {
  // 70000 records give 65535, a negative count 0.
  return std::clamp<int32_t>(recordCount, 0, MaxEntryRecordNumber);
}

void ForEachListedRecord(TDbfTable& table, const std::function<void(int32_t)>& visit,
                         const std::function<void(int32_t)>& reached) {
  int listed = 0;
  DbfForEachLive(
      table, TDbfRange{1, LastListableRecord(table.RecordCount), TDbfDirection::Backwards},
      [&](int32_t n) {
        // Tested before counting, so the 10000th record is visited and the next is not.
        if (listed >= MaxLoadedEntries) return false;
        ++listed;
        visit(n);
        return true;
      },
      TDbfWalkHooks{.reached = reached});
}

int ListedEntryCount(TDbfTable& table) {
  int listed = 0;
  ForEachListedRecord(table, [&](int32_t) { ++listed; });
  return listed;
}
