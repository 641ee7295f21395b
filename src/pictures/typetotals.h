// Files and bytes per TYPE value as stored: finer than the five classes of
// the statistics ("GIF87a" and "GIF89a" apart, every photo type its own).
#pragma once
#include <map>
#include <string>

#include "dbf/dbf.h"
#include "pictures/statistics.h"

// TYPE value as stored (without its trailing blanks) -> its live records and
// their bytes (EntryBytes), in byte order of the values.
using TTypeTotals = std::map<std::string, TClassTotal>;

// The totals of the live records of table (BYTES where an extended
// catalogue has it set, else SIZE); a record that cannot be read is left out.
TTypeTotals CountTypeTotals(TDbfTable& table);

// One line in CP437: the value left-aligned in the 10 characters of TYPE
// ("(ohne Typ)" for an empty one), the count right-aligned in 6,
// " Dateien", the bytes right-aligned in 16, " Bytes". A wider value or
// number is written in full.
std::string TypeTotalLine(const std::string& type, const TClassTotal& total);
