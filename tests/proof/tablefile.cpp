/*
 * Turns the raw bytes of a table file into a TTableFile, working from fixed offsets and the widths
 * in kTableFields. ReadTableFile loads the whole file into memory and hands it to ParseTableFile,
 * which checks header, descriptors and tail before it splits the records into values. Findings
 * pile up as text while parsing goes on; only a file too short for its header ends it early, since
 * the later offsets would lie outside the bytes.
 */
#include "proof/tablefile.h"

#include <fstream>
#include <sstream>

namespace proof {

namespace {

uint32_t Little(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  // Runs from the last byte down, as the lowest byte stands first in the file: 41 01 (hex) gives
  // 1, then 1 * 256 + 65 = 321. Without the cast a byte from 80 hex up could widen to a negative
  // number and spoil the higher bits.
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace

std::string Stored(const std::string& value, int width) {
  std::string cut = value.substr(0, static_cast<size_t>(width));
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut;
}

TTableFile ReadTableFile(const std::string& hostPath) {
  std::ifstream file(hostPath, std::ios::binary);
  // present stays false here, which tells a file that cannot be opened from one that is empty or
  // too short.
  if (!file) return {};
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return ParseTableFile(bytes.str());
}

TTableFile ParseTableFile(const std::string& bytes) {
  TTableFile table;
  table.present = true;
  auto problem = [&](const std::string& text) { table.problems.push_back(text); };
  if (bytes.size() < kHeaderLength) {
    problem("file of " + std::to_string(bytes.size()) + " bytes, shorter than its header");
    return table;
  }
  if (bytes[0] != 3) problem("version byte " + std::to_string(static_cast<uint8_t>(bytes[0])));
  table.year = 1900 + static_cast<uint8_t>(bytes[1]);
  table.month = static_cast<uint8_t>(bytes[2]);
  table.day = static_cast<uint8_t>(bytes[3]);
  if (table.month < 1 || table.month > 12 || table.day < 1 || table.day > 31)
    problem("header date " + std::to_string(table.year) + "-" + std::to_string(table.month) + "-" +
            std::to_string(table.day));
  table.headerCount = Little(bytes, 4, 4);
  if (Little(bytes, 8, 2) != kHeaderLength) problem("header length " + std::to_string(Little(bytes, 8, 2)));
  if (Little(bytes, 10, 2) != kRecordLength) problem("record length " + std::to_string(Little(bytes, 10, 2)));
  for (int i = 0; i < kFieldCount; ++i) {
    // The descriptors fill bytes 32 to 319, so the terminator is byte 320. A name must match in
    // all 11 bytes, its NUL padding included.
    const size_t at = 32 + 32 * size_t(i);
    const std::string name = bytes.substr(at, 11);
    std::string expected(kTableFields[i].name);
    expected.resize(11, '\0');
    if (name != expected || bytes[at + 11] != 'C' ||
        static_cast<uint8_t>(bytes[at + 16]) != kTableFields[i].width || bytes[at + 17] != 0)
      problem(std::string("descriptor of ") + kTableFields[i].name);
  }
  if (bytes[kHeaderLength - 1] != '\x0D') problem("no header terminator");

  const uint64_t data = bytes.size() - kHeaderLength;
  table.recordsHeld = data / kRecordLength;
  const uint64_t rest = data % kRecordLength;
  if (rest > 1 || (rest == 1 && bytes.back() != '\x1A'))
    problem(std::to_string(rest) + " bytes after the last whole record");
  if (table.headerCount != table.recordsHeld)
    problem("header counts " + std::to_string(table.headerCount) + " records, the file holds " +
            std::to_string(table.recordsHeld));

  // With 2 counted and 3 held, the third record goes to uncounted; with 5 counted and 3 held, all
  // three go to records.
  const uint64_t counted = std::min<uint64_t>(table.headerCount, table.recordsHeld);
  for (uint64_t n = 0; n < table.recordsHeld; ++n) {
    const size_t at = kHeaderLength + n * kRecordLength;
    TStoredRecord record;
    const char flag = bytes[at];
    if (flag != ' ' && flag != '*') problem("record " + std::to_string(n + 1) + " has flag " + std::to_string(flag));
    record.deleted = flag == '*';
    size_t offset = at + 1;
    for (int i = 0; i < kFieldCount; ++i) {
      record.values[i] = Stored(bytes.substr(offset, kTableFields[i].width), kTableFields[i].width);
      offset += kTableFields[i].width;
    }
    (n < counted ? table.records : table.uncounted).push_back(record);
  }
  return table;
}

}  // namespace proof
