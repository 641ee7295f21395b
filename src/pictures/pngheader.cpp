// PNG: the signature, then the IHDR chunk, which the format puts first.
#include <algorithm>
#include <array>
#include <span>

#include "pictures/photoheaders.h"

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The first chunk: length, type, 13 bytes of data, CRC.
constexpr size_t kChunkLength = 8, kChunkType = 12;
constexpr size_t kWidth = 16, kHeight = 20, kBitDepth = 24, kColourType = 25;
constexpr uint32_t kIhdrLength = 13;
constexpr size_t kHeaderSize = 33;  // through the chunk's CRC
constexpr std::array<uint8_t, 4> kIhdr = {'I', 'H', 'D', 'R'};
constexpr uint32_t kMaxDimension = 0x7FFFFFFF;
// Every chunk: length, type, data, CRC.
constexpr size_t kChunkHeaderSize = 8, kCrcSize = 4;
constexpr std::array<uint8_t, 4> kExif = {'e', 'X', 'I', 'f'},
                                 kIend = {'I', 'E', 'N', 'D'};

bool TypeIs(std::span<const uint8_t> chunk, const std::array<uint8_t, 4>& type) {
  return std::equal(type.begin(), type.end(), chunk.begin() + 4);
}

// The eXIf chunk's data among the chunks up to IEND, if the walk gets there
// within the header read's bound: writers put it before the image data or,
// as some tools do, behind it.
void FindExif(THeaderBytes& bytes, TPhotoHeader& header) {
  for (uint64_t at = kHeaderSize; bytes.InFile(at, kChunkHeaderSize);) {
    std::span<const uint8_t> chunk = bytes.At(at, kChunkHeaderSize);
    if (chunk.empty() || TypeIs(chunk, kIend)) return;
    const uint64_t length = Be32(chunk, 0);
    if (!bytes.InFile(at + kChunkHeaderSize, length + kCrcSize)) return;
    if (TypeIs(chunk, kExif)) {
      header.exifOffset = at + kChunkHeaderSize;
      header.exifLength = length;
      return;
    }
    at += kChunkHeaderSize + length + kCrcSize;
  }
}

// Channels per pixel of a colour type with the bit depths it allows; 0 for
// a combination the format does not have. A palette index counts as one.
unsigned Channels(uint8_t colourType, uint8_t depth) {
  const bool upTo8 = depth == 1 || depth == 2 || depth == 4 || depth == 8;
  const bool deep = depth == 8 || depth == 16;
  switch (colourType) {
    case 0: return upTo8 || depth == 16 ? 1 : 0;  // grey
    case 2: return deep ? 3 : 0;                 // RGB
    case 3: return upTo8 ? 1 : 0;                // palette
    case 4: return deep ? 2 : 0;                 // grey and alpha
    case 6: return deep ? 4 : 0;                 // RGB and alpha
    default: return 0;
  }
}

}  // namespace

bool ReadPngHeader(THeaderBytes& bytes, TPhotoHeader& header) {
  std::span<const uint8_t> h = bytes.At(0, kHeaderSize);
  if (h.empty() || !std::equal(kSignature.begin(), kSignature.end(), h.begin()) ||
      Be32(h, kChunkLength) != kIhdrLength ||
      !std::equal(kIhdr.begin(), kIhdr.end(), h.begin() + kChunkType))
    return false;
  const uint32_t width = Be32(h, kWidth), height = Be32(h, kHeight);
  const unsigned channels = Channels(h[kColourType], h[kBitDepth]);
  if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension ||
      channels == 0)
    return false;
  header.width = width;
  header.height = height;
  header.bits = h[kBitDepth] * channels;
  FindExif(bytes, header);
  return true;
}
