// The rule of the entry list: how many entries the loader lists, and which
// records an entry line can carry. The full screen's loader and the command
// line's scan both follow it.
#pragma once
#include <cstdint>

// The loader lists at most this many entries.
inline constexpr int MaxLoadedEntries = 10000;

// The highest record an entry line can carry (its two record characters
// hold 1..65535): the loader starts there and never past the table's end.
int32_t LastListableRecord(int32_t recordCount);
