// Entry lines: one per catalogue entry in the entry list. The name padded to
// 13 characters, then two characters holding the record number (high byte,
// low byte; any value 0..255, blanks included).
//
// A catalogue with host paths lists host names instead, which may be long:
// there the name is followed by a NUL, which no name holds, and then the two
// record characters, so that the list's byte order is the names' own.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/dbf.h"

constexpr size_t EntryLineNameWidth = 13;

std::string MakeEntryLine(std::string_view name, uint16_t record);
// The line of a host name: at most HostEntryNameLimit bytes of it, NUL, the
// record characters.
inline constexpr size_t HostEntryNameLimit = 252;
std::string MakeHostEntryLine(std::string_view name, uint16_t record);
// The host name line of an entry of NAME and HOSTPATH text: the last name of
// the path, NAME where the path is empty.
std::string HostEntryLineOf(std::string_view name, std::string_view hostPath, uint16_t record);
// The line of the table's current record, whose number is record: a host
// name line in a catalogue with host paths, a classic line otherwise.
std::string EntryLineOfRecord(const TDbfTable& table, uint16_t record);
// The name of a line: without its record characters (and the NUL of a host
// name line).
std::string_view EntryLineNameText(std::string_view line);
// The record number carried by the last two characters of a line.
uint16_t EntryLineRecord(std::string_view line);
// The name as the first 12 characters of the line, trailing blanks kept.
std::string EntryLineName12(std::string_view line);
// The name with the two record characters removed, then trailing blanks.
std::string EntryLineTrimmedName(std::string_view line);
