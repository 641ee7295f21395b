/*
 * Packs a name and a 16-bit record number into one string and takes them apart again. The table's
 * kind decides between a blank-padded and a NUL-ended name, but both shapes end in the two record
 * bytes, so the number is read from the end without knowing which.
 */
#include "entry/entryline.h"

#include "dos/hostpathtext.h"
#include "dos/textrules.h"
#include "entry/catalogschema.h"

std::string MakeEntryLine(std::string_view name, uint16_t record) {
  std::string line(name);
  while (line.size() < EntryLineNameWidth) line += ' ';
  line += static_cast<char>(record >> 8);
  line += static_cast<char>(record & 0xFF);
  return line;
}

std::string MakeHostEntryLine(std::string_view name, uint16_t record) {
  // 252 name bytes, the NUL and two record bytes make at most 255.
  std::string line(name.substr(0, HostEntryNameLimit));
  line += '\0';
  line += static_cast<char>(record >> 8);
  line += static_cast<char>(record & 0xFF);
  return line;
}

std::string HostEntryLineOf(std::string_view name, std::string_view hostPath, uint16_t record) {
  return MakeHostEntryLine(hostPath.empty() ? name : dos::LastNameOfHostPathText(hostPath), record);
}

std::string EntryLineOfRecord(const TDbfTable& table, uint16_t record) {
  const std::string_view name = DbfFieldText(table, CatalogField::Name);
  if (IsExtendedCatalogue(table))
    return HostEntryLineOf(name, DbfFieldText(table, CatalogField::HostPath), record);
  return MakeEntryLine(name, record);
}

std::string_view EntryLineNameText(std::string_view line) {
  // The record bytes go first: below record 256 the high one is itself a NUL.
  std::string_view name = line.substr(0, line.size() < 2 ? 0 : line.size() - 2);
  if (name.ends_with('\0')) name.remove_suffix(1);
  return name;
}

uint16_t EntryLineRecord(std::string_view line) {
  if (line.size() < 2) return 0;
  // Unsigned, or a low byte from 0x80 up could overwrite the high one: 0x01, 0x90 gives 400.
  auto hi = static_cast<unsigned char>(line[line.size() - 2]);
  auto lo = static_cast<unsigned char>(line[line.size() - 1]);
  return static_cast<uint16_t>(hi << 8 | lo);
}

std::string EntryLineName12(std::string_view line) {
  return std::string(line.substr(0, 12));
}

std::string EntryLineTrimmedName(std::string_view line) {
  return std::string(dos::WithoutTrailingBlanks(EntryLineNameText(line)));
}
