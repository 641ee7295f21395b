// The nine values of one entry as the record dialog shows them, in dialog
// order; also the form of the search criteria. Values move between a record
// and the table always by field name, since the table's order differs.
#pragma once
#include <string>

#include "tv/datarec.h"

#pragma pack(push, 1)
struct EntryRecord {
  tv::TPString<12> Name;
  tv::TPString<65> Dir;
  tv::TPString<8> Size;
  tv::TPString<11> Volume;
  tv::TPString<11> Box;
  tv::TPString<9> Res;
  tv::TPString<5> Colors;
  tv::TPString<10> Type;
  tv::TPString<30> Remark;
};
#pragma pack(pop)

// Field names and maximum lengths in dialog order.
struct EntryFieldInfo {
  const char* fieldName;
  int maxLength;
};
inline constexpr EntryFieldInfo EntryFields[9] = {
    {"NAME", 12}, {"DIR", 65},  {"SIZE", 8},   {"VOLUME", 11}, {"BOX", 11},
    {"RES", 9},   {"COLORS", 5}, {"TYPE", 10}, {"REMARK", 30},
};

// Access to the nine values by dialog position (0..8).
std::string EntryValue(const EntryRecord& record, int index);
void SetEntryValue(EntryRecord& record, int index, const std::string& value);
