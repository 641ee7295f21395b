#include "entry/entryline.h"

#include "dos/textrules.h"

std::string MakeEntryLine(std::string_view name, uint16_t record) {
  std::string line(name);
  while (line.size() < EntryLineNameWidth) line += ' ';
  line += static_cast<char>(record >> 8);
  line += static_cast<char>(record & 0xFF);
  return line;
}

uint16_t EntryLineRecord(std::string_view line) {
  if (line.size() < 2) return 0;
  auto hi = static_cast<unsigned char>(line[line.size() - 2]);
  auto lo = static_cast<unsigned char>(line[line.size() - 1]);
  return static_cast<uint16_t>(hi << 8 | lo);
}

std::string EntryLineName12(std::string_view line) {
  return std::string(line.substr(0, 12));
}

std::string EntryLineTrimmedName(std::string_view line) {
  const std::string_view name = line.substr(0, line.size() < 2 ? 0 : line.size() - 2);
  return std::string(dos::WithoutTrailingBlanks(name));
}
