// Header readers of the classic types (GIF, PCX, TGA, BMP), each over the
// block at the start of the file that its row of the picture table sizes.
// Only the file's extension chose the reader: nothing of the content is
// checked, so every block of that size gives a result. Where photo types
// are scanned too, content is told by HasClassicSignature.
#pragma once
#include <cstdint>
#include <span>
#include <string>

enum class TPictureKind : uint8_t;  // pictures/picturetable.h

struct TClassicHeader {
  // The type's text from the picture table on entry; the GIF reader puts the
  // file's signature ("GIF89a") in its place, the PCX reader adds the version
  // ("PCX 5").
  std::string type;
  uint16_t width = 0;  // pixels, as the 16-bit fields hold them
  uint16_t height = 0;
  uint32_t bits = 0;  // the colour exponent: 2^bits colours
};

using TClassicReader = void (*)(std::span<const uint8_t> block, TClassicHeader& header);

// The logical screen; the size field of the global colour table counts even
// when its flag is clear.
void ReadGifBlock(std::span<const uint8_t> block, TClassicHeader& header);
// The window from min to max in 16-bit arithmetic (min above max wraps);
// bits per pixel × planes.
void ReadPcxBlock(std::span<const uint8_t> block, TClassicHeader& header);
void ReadTgaBlock(std::span<const uint8_t> block, TClassicHeader& header);
// The low halves of the 32-bit width and height, so that a top-down bitmap's
// negative height reads as 65536 - rows.
void ReadBmpBlock(std::span<const uint8_t> block, TClassicHeader& header);

// Whether the block begins as the files of a classic type do: "GIF87a" or
// "GIF89a", "BM", or PCX's 0x0A with a known version and its run-length
// encoding. TGA has no signature: never.
bool HasClassicSignature(TPictureKind kind, std::span<const uint8_t> block);
