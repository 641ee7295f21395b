/*
 * Two linear scans over the entry list, each returning the index of the first line that fits.
 */
#include "search/finding.h"

#include "tv/collection.h"

int FindNameColumn(const tv::TCollection& lines, std::string_view text) {
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string_view column = std::string_view(lines.At(i)).substr(0, NameColumnWidth);
    if (column.find(text) != std::string_view::npos) return i;
  }
  return kNoLine;
}

int FindLineOfName(const tv::TCollection& lines, std::string_view name) {
  std::string padded(name);
  // Without the blanks, the name "ABC" would also fit the line of "ABCD".
  if (padded.size() < NameColumnWidth) padded.resize(NameColumnWidth, ' ');
  for (int i = 0; i < lines.Count(); ++i)
    if (std::string_view(lines.At(i)).starts_with(padded)) return i;
  return kNoLine;
}
