// The nine values of one entry as the record dialog shows them, in dialog
// order; also the form of the search criteria. Values move between a record
// and the table always by field name, since the table's order differs.
#pragma once
#include <string>

#include "dos/pstring.h"

#pragma pack(push, 1)
struct EntryRecord {
  dos::TPString<12> Name;
  dos::TPString<65> Dir;
  dos::TPString<8> Size;
  dos::TPString<11> Volume;
  dos::TPString<11> Box;
  dos::TPString<9> Res;
  dos::TPString<5> Colors;
  dos::TPString<10> Type;
  dos::TPString<30> Remark;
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
