/*
 * Trims the text, then right-aligns it if it is a whole number that fits, else a 0.
 */
#include "dbf/numbertext.h"

namespace {

bool IsWholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  // A lone '-' ends here too.
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string DbaseNumberText(std::string_view value, uint8_t width) {
  const size_t first = value.find_first_not_of(' ');
  value = first == std::string_view::npos ? std::string_view{}
                                          : value.substr(first, value.find_last_not_of(' ') - first + 1);
  if (!IsWholeNumber(value) || value.size() > width) value = "0";
  std::string text(width > value.size() ? width - value.size() : 0, ' ');
  // The cut matters only at width 0, where even the substituted 0 is too long and the result is
  // empty.
  return text.append(value.substr(0, width));
}
