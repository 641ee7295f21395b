// Walking the live records of a table: the records of a range made current
// one after the other, forwards or backwards, the deleted ones passed over.
// One record after the other is the walk the engine reads ahead for
// (dbf/dbfreadahead.h): a block of records per read, in either direction.
#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>

#include "dbf/dbf.h"

enum class TDbfDirection : uint8_t { Forwards, Backwards };

// The records first to last, both included, walked in direction. A number
// the table does not hold is a record that cannot be read.
struct TDbfRange {
  int32_t first = 1;
  int32_t last = 0;
  TDbfDirection direction = TDbfDirection::Forwards;
};

// Every record of the table, 1 to RecordCount.
inline TDbfRange DbfAllRecords(const TDbfTable& table,
                               TDbfDirection direction = TDbfDirection::Forwards) {
  return {1, table.RecordCount, direction};
}

// What a walk does besides its visits; either may be left empty.
struct TDbfWalkHooks {
  // Called with each record's number when the walk reaches it, before it is
  // read, deleted or not: for progress lines.
  std::function<void(int32_t)> reached = {};
  // A record that cannot be read (its bytes or its deletion flag) is passed
  // over like a deleted one, unless this answers true for its number: then
  // the walk stops there, with the error in DbfResult.
  std::function<bool(int32_t)> stopAtUnreadable = {};
};

// Makes each live record of range current in turn and calls visit with its
// number; a visit that returns bool ends the walk by returning false. True
// when the walk went through the whole range; false when a visit ended it
// or a record that cannot be read stopped it.
template <class Visit>
bool DbfForEachLive(TDbfTable& table, const TDbfRange& range, Visit&& visit,
                    const TDbfWalkHooks& hooks = {}) {
  if (range.first > range.last) return true;
  const bool forwards = range.direction == TDbfDirection::Forwards;
  const int64_t step = forwards ? 1 : -1;
  const int64_t stop = (forwards ? int64_t{range.last} : int64_t{range.first}) + step;
  for (int64_t at = forwards ? range.first : range.last; at != stop; at += step) {
    const auto n = static_cast<int32_t>(at);
    if (hooks.reached) hooks.reached(n);
    const TDbfRecordState state = DbfGotoRecord(table, n);
    if (state == TDbfRecordState::Unreadable && hooks.stopAtUnreadable && hooks.stopAtUnreadable(n))
      return false;
    if (state != TDbfRecordState::Live) continue;
    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, int32_t>, bool>) {
      if (!visit(n)) return false;
    } else {
      visit(n);
    }
  }
  return true;
}
