// A catalogue file read byte by byte from the file format, without the table
// engine: the header, the nine descriptors, and every record the header
// counts. What the format demands of a catalogue the program wrote is checked
// on the way; each breach is one line of Problems.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace proof {

inline constexpr int kFieldCount = 9;
inline constexpr int kHeaderLength = 321;
inline constexpr int kRecordLength = 162;

// Field names and widths in table order.
struct TFieldShape {
  const char* name;
  int width;
};
inline constexpr TFieldShape kTableFields[kFieldCount] = {
    {"NAME", 12}, {"DIR", 65},  {"VOLUME", 11}, {"BOX", 11},   {"SIZE", 8},
    {"RES", 9},   {"COLORS", 5}, {"TYPE", 10},  {"REMARK", 30}};

// Values in table order, CP437, trailing blanks removed.
using TValues = std::array<std::string, kFieldCount>;

struct TStoredRecord {
  bool deleted = false;
  TValues values;
  bool operator==(const TStoredRecord&) const = default;
};

struct TTableFile {
  bool present = false;
  uint32_t headerCount = 0;
  uint64_t recordsHeld = 0;  // whole records between header and end of file
  int year = 0, month = 0, day = 0;
  std::vector<TStoredRecord> records;    // the first headerCount (or as many as held)
  std::vector<TStoredRecord> uncounted;  // held beyond headerCount
  std::vector<std::string> problems;
};

// Reads a host file.
TTableFile ReadTableFile(const std::string& hostPath);
// Reads the bytes of one.
TTableFile ParseTableFile(const std::string& bytes);

// A value as the table holds it: cut to the width, trailing blanks removed.
std::string Stored(const std::string& value, int width);

}  // namespace proof
