// Finding entries: the rules by which the file search and the exact search
// pick a line of the entry list. Both look at the name column of a line,
// its first 12 characters: the NAME padded with blanks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tv {
class TCollection;
}

inline constexpr size_t NameColumnWidth = 12;
inline constexpr int kNoLine = -1;

// The first line, in list order, whose name column contains text as a
// contiguous piece (exact bytes, blanks count), or kNoLine. An empty text is
// in every name column.
int FindNameColumn(const tv::TCollection& lines, std::string_view text);

// The first line, in list order, that begins with name padded with blanks to
// 12 characters, or kNoLine. A name longer than 12 characters (a table with
// a wider NAME field) is compared in its full length.
int FindLineOfName(const tv::TCollection& lines, std::string_view name);

// The line that carries record, or kNoLine.
int FindLineOfRecord(const tv::TCollection& lines, uint16_t record);

// Whether a typed piece (CP437) is in a NAME or in a host name (HOSTPATH's
// text), each folded as DOS folds letter case.
bool NameHasPiece(std::string_view name, std::string_view hostName, std::string_view piece);
