// A catalogue file left behind by a program killed while it stored records,
// read byte by byte (independent of the table engine). Whole records: every
// record the header counts holds one of the images its record may hold;
// behind them the end-of-file marker, or at most one more record:
// - wholly written, live and followed by the marker, when the kill fell
//   between the record's write and its count's (it is in view of readers
//   that stop at the marker, and is an allowed image of its record too);
// - begun behind the marker, which the old marker still hides from every
//   reader (a write cut between two pages).
#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

inline std::string ReadHostBytes(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline constexpr size_t kKilledHeaderLength = 321;
inline constexpr size_t kKilledRecordLength = 162;

struct TKilledTable {
  uint32_t counted = 0;           // the header's count
  bool countBehind = false;       // one whole record in view beyond the count
  bool hiddenTail = false;        // a record begun behind the marker
  std::vector<std::string> inView;  // record images readers see, in order
  std::vector<std::string> problems;
};

// allowed(n) lists the images (flag and field bytes, 162 bytes) record n
// (from 1) may hold; an empty list: record n must not be there at all.
inline TKilledTable CheckKilledTable(const std::string& bytes,
                                     const std::function<std::vector<std::string>(uint32_t)>& allowed) {
  TKilledTable table;
  auto problem = [&](const std::string& text) { table.problems.push_back(text); };
  if (bytes.size() < kKilledHeaderLength + 1) {
    problem("file of " + std::to_string(bytes.size()) + " bytes");
    return table;
  }
  for (int i = 3; i >= 0; --i) table.counted = table.counted << 8 | static_cast<uint8_t>(bytes[4 + i]);
  auto isAllowed = [&](uint32_t n, const std::string& image) {
    for (const std::string& a : allowed(n))
      if (a == image) return true;
    return false;
  };
  const size_t end = kKilledHeaderLength + size_t{table.counted} * kKilledRecordLength;
  if (bytes.size() < end + 1) {
    problem("the header counts " + std::to_string(table.counted) + " records, the file is " +
            std::to_string(bytes.size()) + " bytes");
    return table;
  }
  for (uint32_t n = 1; n <= table.counted; ++n) {
    const std::string image = bytes.substr(kKilledHeaderLength + (n - 1) * kKilledRecordLength, kKilledRecordLength);
    if (!isAllowed(n, image)) problem("record " + std::to_string(n) + " is not one it may be: " + image);
    table.inView.push_back(image);
  }
  const std::string tail = bytes.substr(end);
  if (tail == "\x1A") return table;
  const std::string next = tail.substr(0, kKilledRecordLength);
  if (tail.size() == kKilledRecordLength + 1 && tail.back() == '\x1A' && next[0] == ' ' &&
      isAllowed(table.counted + 1, next)) {
    table.countBehind = true;
    table.inView.push_back(next);
    return table;
  }
  if (tail[0] == '\x1A' && tail.size() <= kKilledRecordLength + 1) {
    for (const std::string& a : allowed(table.counted + 1)) {
      if ((a.substr(1) + '\x1A').starts_with(tail.substr(1))) {
        table.hiddenTail = true;
        return table;
      }
    }
  }
  problem("behind record " + std::to_string(table.counted) + ": " + std::to_string(tail.size()) +
          " bytes that are neither the marker nor a whole record");
  return table;
}

}  // namespace testsupport
