// The text of a whole number as dBASE writes it into an N field: the digits
// right-aligned in the field, blanks before them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// value with its blanks stripped, right-aligned to width. What is no whole
// number (an optional '-' and digits), or does not fit, is unknown and
// written as 0: a number is never cut into another one.
std::string DbaseNumberText(std::string_view value, uint8_t width);
