/*
 * Compares, upper-cases and trims text byte by byte; bytes outside a-z, CP437 letters among them,
 * keep their value.
 */
#include "dos/textrules.h"

namespace dos {

void MakeUpperAscii(std::string& text) {
  for (char& c : text) c = UpperAsciiChar(c);
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  MakeUpperAscii(out);
  return out;
}

// Only text is folded: "abc" equals "ABC" here but not "Abc".
bool EqualsUpperAscii(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (UpperAsciiChar(text[i]) != upper[i]) return false;
  return true;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAsciiChar(a[i]) != UpperAsciiChar(b[i])) return false;
  return true;
}

std::string_view WithoutBlanksOrTabsAround(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // For " \tab " first is 2 and the last is 3, which gives 2 bytes.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace dos
