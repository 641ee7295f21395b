/*
 * Takes size and colour depth from fixed offsets in the headers of GIF, PCX, TGA and BMP files,
 * and tells three of these types by their first bytes. The readers index the block unchecked:
 * compile-time checks keep the offsets within the header size of the picture table, and the caller
 * must pass at least that many bytes. HasClassicSignature tests lengths itself, so it also takes a
 * short or empty block.
 */
#include "pictures/classicheaders.h"

#include <algorithm>
#include <string_view>

#include "pictures/headerbytes.h"
#include "pictures/picturetable.h"

namespace {

// Field offsets per type; each header ends before its row's header size.
constexpr size_t GifSignature = 0, GifSignatureLength = 6;
constexpr size_t GifScreenWidth = 6, GifScreenHeight = 8, GifPacked = 10;
constexpr uint8_t GifColorTableSizeBits = 0x07;

constexpr size_t PcxVersion = 1, PcxBitsPerPixel = 3;
constexpr size_t PcxXMin = 4, PcxYMin = 6, PcxXMax = 8, PcxYMax = 10;
constexpr size_t PcxPlanes = 65;

constexpr size_t TgaWidth = 12, TgaHeight = 14, TgaPixelDepth = 16;

// 14-byte file header, then the 40-byte information header.
constexpr size_t BmpWidth = 18, BmpHeight = 22, BmpBitsPerPixel = 28;

// end is one past a field's last byte: the 16-bit BMP depth at 28 needs 30 bytes.
constexpr bool WithinBlock(TPictureKind kind, size_t end) {
  return end <= PictureTypeOf(kind).headerSize;
}
static_assert(WithinBlock(TPictureKind::Gif, GifPacked + 1));
static_assert(WithinBlock(TPictureKind::Gif, GifSignature + GifSignatureLength));
static_assert(WithinBlock(TPictureKind::Pcx, PcxPlanes + 1));
static_assert(WithinBlock(TPictureKind::Tga, TgaPixelDepth + 1));
static_assert(WithinBlock(TPictureKind::Bmp, BmpBitsPerPixel + 2));

}  // namespace

void ReadGifBlock(std::span<const uint8_t> block, TClassicHeader& header) {
  header.type.assign(reinterpret_cast<const char*>(block.data()) + GifSignature,
                     GifSignatureLength);
  header.width = Le16(block, GifScreenWidth);
  header.height = Le16(block, GifScreenHeight);
  // The field holds the exponent less one: 7 gives 8 bits, 256 colours.
  header.bits = (block[GifPacked] & GifColorTableSizeBits) + 1u;
}

void ReadPcxBlock(std::span<const uint8_t> block, TClassicHeader& header) {
  header.type += ' ';
  header.type += std::to_string(block[PcxVersion]);
  // Both edges belong to the window: 0 to 319 is 320 wide. The full range 0 to 65535 wraps to 0.
  header.width = static_cast<uint16_t>(Le16(block, PcxXMax) - Le16(block, PcxXMin) + 1);
  header.height = static_cast<uint16_t>(Le16(block, PcxYMax) - Le16(block, PcxYMin) + 1);
  // Three planes of 8 bits give 24.
  header.bits = unsigned{block[PcxBitsPerPixel]} * block[PcxPlanes];
}

void ReadTgaBlock(std::span<const uint8_t> block, TClassicHeader& header) {
  header.width = Le16(block, TgaWidth);
  header.height = Le16(block, TgaHeight);
  header.bits = block[TgaPixelDepth];
}

void ReadBmpBlock(std::span<const uint8_t> block, TClassicHeader& header) {
  header.width = Le16(block, BmpWidth);
  header.height = Le16(block, BmpHeight);
  header.bits = Le16(block, BmpBitsPerPixel);
}

bool HasClassicSignature(TPictureKind kind, std::span<const uint8_t> block) {
  const auto begins = [&](std::string_view signature) {
    // The size is tested first, so that the comparison never runs past the block.
    return block.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), block.begin(),
                      [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
  };
  switch (kind) {
    case TPictureKind::Gif:
      return begins("GIF87a") || begins("GIF89a");
    case TPictureKind::Bmp:
      return begins("BM");
    case TPictureKind::Pcx: {
      constexpr uint8_t kManufacturer = 0x0A, kRunLength = 1;
      constexpr size_t kEncoding = 2;
      // More than two bytes also covers the version read at index 1 below.
      if (block.size() <= kEncoding || block[0] != kManufacturer || block[kEncoding] != kRunLength) return false;
      const uint8_t version = block[PcxVersion];
      return version == 0 || (version >= 2 && version <= 5);
    }
    default:
      return false;
  }
}
