#include "entry/entrylist.h"

#include <algorithm>

namespace {

// Entry lines carry the record number in 16 bits.
constexpr int32_t kLastEntryLineRecord = UINT16_MAX;

}  // namespace

int32_t LastListableRecord(int32_t recordCount) {
  return std::clamp<int32_t>(recordCount, 0, kLastEntryLineRecord);
}
