/*
 * Reads and writes the values of an entry record by place number, through its raw bytes and the
 * offset table rather than its members. Both directions cap the length at the field's width, so no
 * value reaches into the next.
 */
#include "entry/entryrecord.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsPlace(int place) { return place >= 0 && place < EntryFieldCount; }

}  // namespace

// The record is the dialog's packed data record: at each place's offset a
// length byte, then the text it counts.
std::string_view EntryValueView(const EntryRecord& record, int place) {
  if (!IsPlace(place)) return {};
  const char* at = reinterpret_cast<const char*>(&record) + EntryValueOffsets[place];
  const size_t length = std::min<size_t>(static_cast<uint8_t>(at[0]), EntryFields[place].Length);
  return {at + 1, length};
}

std::string EntryValue(const EntryRecord& record, int place) {
  return std::string(EntryValueView(record, place));
}

void SetEntryValue(EntryRecord& record, int place, std::string_view value) {
  if (!IsPlace(place)) return;
  char* at = reinterpret_cast<char*>(&record) + EntryValueOffsets[place];
  const size_t length = std::min<size_t>(value.size(), EntryFields[place].Length);
  // Bytes behind a shorter new text keep their old content; only this length tells where the value
  // ends.
  at[0] = static_cast<char>(length);
  std::copy_n(value.data(), length, at + 1);
}

TCatalogValues CatalogValuesOf(const EntryRecord& record) {
  std::array<std::string_view, EntryFieldCount> inEntryOrder;
  for (int place = 0; place < EntryFieldCount; ++place)
    inEntryOrder[place] = EntryValueView(record, place);
  return ValuesByRow(inEntryOrder);
}
