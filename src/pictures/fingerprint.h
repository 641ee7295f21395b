// A file's fingerprint, PRINT: XXH3-64 (seed 0) over its length as eight
// bytes little-endian, its first kPrintPart bytes and its last kPrintPart
// (a file of at most 2 × kPrintPart bytes: its length and all of it), as 16
// lower-case hex digits. Equal files have equal prints; a print reads at
// most two pieces of a file however large it is.
#pragma once
#include <cstdint>
#include <span>
#include <string>

inline constexpr size_t kPrintPart = 64 * 1024;

// Where the second piece starts: 0 when the whole file is the one piece.
uint64_t PrintTailOffset(uint64_t fileLength);
// The bytes of the first piece: all of a short file, else kPrintPart.
size_t PrintHeadSize(uint64_t fileLength);
// The print from the pieces read: head from offset 0 (PrintHeadSize bytes),
// tail from PrintTailOffset (kPrintPart bytes, empty for a short file).
std::string PrintTextOf(uint64_t fileLength, std::span<const uint8_t> head,
                        std::span<const uint8_t> tail);
