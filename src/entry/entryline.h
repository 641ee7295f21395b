// Entry lines: one per catalogue entry in the entry list. The name padded to
// 13 characters, then two characters holding the record number (high byte,
// low byte; any value 0..255, blanks included).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t EntryLineNameWidth = 13;

std::string MakeEntryLine(std::string_view name, uint16_t record);
// The record number carried by the last two characters of a line.
uint16_t EntryLineRecord(std::string_view line);
// The name as the first 12 characters of the line, trailing blanks kept.
std::string EntryLineName12(std::string_view line);
// The name with the two record characters removed, then trailing blanks.
std::string EntryLineTrimmedName(std::string_view line);
