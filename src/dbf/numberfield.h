// The text of a number in an N field as dBASE writes it: the digits
// right-aligned, blank-padded on the left to the field's width.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// value in decimal, padded to width; a value with more digits than width
// comes back unpadded (it does not fit the field).
std::string NumberFieldText(uint64_t value, size_t width);
