// Sorting names in byte order (memcmp order) without comparing whole
// strings each time: the first eight bytes, read as one big-endian number,
// decide most comparisons of a directory's names.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace dos {

// The first eight bytes of a name as a number that orders like the bytes;
// a shorter name is padded with zero bytes, so it orders before any name it
// begins.
uint64_t BytePrefixKey(std::string_view name);

// The indices 0..names.size()-1 in byte order of their names; equal names
// keep their order.
std::vector<uint32_t> ByteOrder(const std::vector<std::string_view>& names);

}  // namespace dos
