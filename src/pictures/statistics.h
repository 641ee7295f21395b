// Statistics per picture type: the five classes, how a record is counted and
// the lines of the "Statistik" dialog. Counts and sums are wider than the
// 16 and 32 bits a DOS program would use, so that tables beyond 32,767
// records and large sizes neither wrap nor overflow.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/dbf.h"
#include "pictures/picturetable.h"

// The classes (TPictureClass, with the picture table's rows) in the order in
// which they are shown.
inline constexpr int PictureClassCount = static_cast<int>(kPictureClassCount);

// The class of a TYPE value: its first three characters, a-z upper-cased,
// compared with those of the type texts of the classes' rows, "GIF", "PCX",
// "BIT" (of "Bitmap") and "TGA"; anything else, a TYPE shorter than three
// characters too, is Other.
TPictureClass PictureClassOf(std::string_view type);

// A SIZE value as a number of bytes: leading blanks, then decimal digits
// only. Anything else (empty, "12 34", a sign, a number beyond 32 bits)
// does not read as a size and gives 0.
int64_t SizeBytes(std::string_view size);

// The bytes an entry counts with: BYTES where it reads as a number above 0
// (leading blanks, then up to 15 digits, as its field holds them), else
// SIZE as SizeBytes reads it.
int64_t EntryBytes(std::string_view size, std::string_view bytes);

struct TClassTotal {
  int32_t count = 0;
  int64_t bytes = 0;
};

struct TStatistics {
  std::array<TClassTotal, PictureClassCount> classes{};

  // Counts one live record.
  void Add(std::string_view type, std::string_view size, std::string_view bytes = {});
  TClassTotal Total() const;
};

// Walks the table from record 1 to its last and counts every record that is
// not marked deleted (with its BYTES in an extended catalogue); a record
// that cannot be read is left out.
TStatistics CountStatistics(TDbfTable& table);

// One line: kilobytes (bytes / 1024, remainder dropped) right-aligned in 6,
// the label, the count right-aligned in 4, " Dateien". 42 characters while
// the numbers fit their fields; a wider number is written in full.
std::string StatisticsLine(const TClassTotal& total, std::string_view label);

// The eight texts of the dialog, top to bottom: the five class lines, the
// single rule, the total line, the double rule.
std::array<std::string, 8> StatisticsTexts(const TStatistics& statistics);
