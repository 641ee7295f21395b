#include "entry/listedrecords.h"

#include <algorithm>

#include "dbf/dbfwalk.h"

namespace {

// Entry lines carry the record number in 16 bits.
constexpr int32_t kLastEntryLineRecord = UINT16_MAX;

}  // namespace

int32_t LastListableRecord(int32_t recordCount) {
  return std::clamp<int32_t>(recordCount, 0, kLastEntryLineRecord);
}

void ForEachListedRecord(TDbfTable& table, const std::function<void(int32_t)>& visit,
                         const std::function<void(int32_t)>& reached) {
  int listed = 0;
  DbfForEachLive(
      table, TDbfRange{1, LastListableRecord(table.RecordCount), TDbfDirection::Backwards},
      [&](int32_t n) {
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
