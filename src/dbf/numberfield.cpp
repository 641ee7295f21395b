/*
 * Left-pads a number's decimal digits with blanks: 42 at width 5 gets three.
 */
#include "dbf/numberfield.h"

std::string NumberFieldText(uint64_t value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}
