/*
 * Picks entries by comparing text or record numbers. The line finders scan the list from the top
 * and stop at the first hit, while NameHasPiece judges one record's names for a caller that walks
 * the table itself.
 */
#include "search/finding.h"

#include "dos/casefold.h"
#include "dos/cp437.h"
#include "dos/hostpathtext.h"
#include "entry/entryline.h"
#include "tv/collection.h"

namespace {

std::string Folded(std::string_view cp437) {
  std::string folded(cp437);
  for (char& c : folded) c = static_cast<char>(dos::FoldDosCase(static_cast<uint8_t>(c)));
  return folded;
}

}  // namespace

int FindNameColumn(const tv::TCollection& lines, std::string_view text) {
  for (int i = 0; i < lines.Count(); ++i) {
    // Cutting to the name column keeps text further along the line from matching.
    const std::string_view column = std::string_view(lines.At(i)).substr(0, NameColumnWidth);
    if (column.find(text) != std::string_view::npos) return i;
  }
  return kNoLine;
}

int FindLineOfName(const tv::TCollection& lines, std::string_view name) {
  std::string padded(name);
  // The padding makes a short name match whole: "AB" gains ten blanks and so passes over a line
  // starting "ABC".
  if (padded.size() < NameColumnWidth) padded.resize(NameColumnWidth, ' ');
  for (int i = 0; i < lines.Count(); ++i)
    if (std::string_view(lines.At(i)).starts_with(padded)) return i;
  return kNoLine;
}

int FindLineOfRecord(const tv::TCollection& lines, uint16_t record) {
  for (int i = 0; i < lines.Count(); ++i)
    if (EntryLineRecord(lines.At(i)) == record) return i;
  return kNoLine;
}

bool NameHasPiece(std::string_view name, std::string_view hostName, std::string_view piece) {
  const std::string folded = Folded(piece);
  // An empty piece is found at position 0, so it matches every name.
  if (Folded(name).find(folded) != std::string::npos) return true;
  // The host name as its characters: %XX stands for a byte of the name.
  const std::string host = dos::Cp437FromUtf8(dos::DecodeHostPathText(hostName));
  return !hostName.empty() && Folded(host).find(folded) != std::string::npos;
}
