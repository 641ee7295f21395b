// WebP: a RIFF container whose first chunk is the lossy bitstream (VP8), the
// lossless one (VP8L) or the extended header (VP8X) that says whether the
// picture has alpha.
#include <algorithm>
#include <array>
#include <span>

#include "pictures/photoheaders.h"

namespace {

using TFourCc = std::array<uint8_t, 4>;
constexpr TFourCc kRiff = {'R', 'I', 'F', 'F'}, kWebp = {'W', 'E', 'B', 'P'};
constexpr TFourCc kVp8 = {'V', 'P', '8', ' '}, kVp8l = {'V', 'P', '8', 'L'},
                  kVp8x = {'V', 'P', '8', 'X'};

constexpr size_t kRiffTag = 0, kRiffSize = 4, kFormTag = 8;
constexpr size_t kChunkTag = 12, kChunkSize = 16, kPayload = 20;
// The RIFF size counts the form tag and the chunks behind it.
constexpr uint32_t kFormTagAndChunkHeader = 12;

// VP8: a 3-byte frame tag, the start code, then 14-bit width and height
// (with 2 bits of scale each).
constexpr size_t kVp8FrameTag = kPayload, kVp8StartCode = kPayload + 3;
constexpr size_t kVp8Width = kPayload + 6, kVp8Height = kPayload + 8;
constexpr uint32_t kVp8Need = 10;
constexpr std::array<uint8_t, 3> kVp8Start = {0x9D, 0x01, 0x2A};
constexpr uint8_t kVp8InterFrameBit = 0x01;
constexpr uint16_t kVp8SizeMask = 0x3FFF;

// VP8L: the signature byte, then 14 bits width - 1, 14 bits height - 1, the
// alpha bit and a 3-bit version (0).
constexpr size_t kVp8lSignature = kPayload, kVp8lBits = kPayload + 1;
constexpr uint32_t kVp8lNeed = 5;
constexpr uint8_t kVp8lSignatureByte = 0x2F;
constexpr unsigned kVp8lSizeBits = 14, kVp8lAlphaBit = 28, kVp8lVersionShift = 29;
constexpr uint32_t kVp8lSizeMask = (1u << kVp8lSizeBits) - 1;

// VP8X: flags, 3 reserved bytes, 24 bits canvas width - 1, 24 bits height - 1.
constexpr size_t kVp8xFlags = kPayload, kVp8xWidth = kPayload + 4, kVp8xHeight = kPayload + 7;
constexpr uint32_t kVp8xNeed = 10;
constexpr uint8_t kVp8xAlphaFlag = 0x10;

constexpr size_t kHeaderSize = kPayload + 10;  // the largest of the three
constexpr uint32_t kColourBits = 24, kAlphaBits = 32;

constexpr TFourCc kExif = {'E', 'X', 'I', 'F'};
constexpr size_t kChunkHeaderSize = 8, kFirstChunk = 12, kRiffHeaderSize = 8;

// The EXIF chunk among the chunks of the RIFF form, if the walk gets there
// within the header read's bound.
void FindExif(THeaderBytes& bytes, uint32_t riffSize, TPhotoHeader& header);

bool TagIs(std::span<const uint8_t> b, size_t at, const TFourCc& tag) {
  return std::equal(tag.begin(), tag.end(), b.begin() + at);
}

void FindExif(THeaderBytes& bytes, uint32_t riffSize, TPhotoHeader& header) {
  const uint64_t end = std::min<uint64_t>(bytes.FileLength(), uint64_t{riffSize} + kRiffHeaderSize);
  for (uint64_t at = kFirstChunk; at < end && end - at >= kChunkHeaderSize;) {
    std::span<const uint8_t> chunk = bytes.At(at, kChunkHeaderSize);
    if (chunk.empty()) return;
    const uint64_t size = Le32(chunk, 4);
    if (size > end - at - kChunkHeaderSize) return;
    if (TagIs(chunk, 0, kExif)) {
      header.exifOffset = at + kChunkHeaderSize;
      header.exifLength = size;
      return;
    }
    at += kChunkHeaderSize + size + (size & 1);  // chunks are padded to even sizes
  }
}

}  // namespace

bool ReadWebpHeader(THeaderBytes& bytes, TPhotoHeader& header) {
  // A lossless picture's whole header is 25 bytes: a file may end there.
  const size_t available = static_cast<size_t>(std::min<uint64_t>(bytes.FileLength(), kHeaderSize));
  std::span<const uint8_t> h = bytes.At(0, available);
  if (h.size() < kPayload || !TagIs(h, kRiffTag, kRiff) || !TagIs(h, kFormTag, kWebp)) return false;
  const uint32_t riffSize = Le32(h, kRiffSize), chunkSize = Le32(h, kChunkSize);
  if (riffSize < kFormTagAndChunkHeader || chunkSize > riffSize - kFormTagAndChunkHeader)
    return false;
  if (TagIs(h, kChunkTag, kVp8)) {
    if (chunkSize < kVp8Need || h.size() < kPayload + kVp8Need ||
        (h[kVp8FrameTag] & kVp8InterFrameBit) || !std::equal(kVp8Start.begin(), kVp8Start.end(),
                                                               h.begin() + kVp8StartCode))
      return false;
    header.width = Le16(h, kVp8Width) & kVp8SizeMask;
    header.height = Le16(h, kVp8Height) & kVp8SizeMask;
    header.bits = kColourBits;
    return true;
  }
  if (TagIs(h, kChunkTag, kVp8l)) {
    if (chunkSize < kVp8lNeed || h.size() < kPayload + kVp8lNeed ||
        h[kVp8lSignature] != kVp8lSignatureByte)
      return false;
    const uint32_t bits = Le32(h, kVp8lBits);
    if (bits >> kVp8lVersionShift != 0) return false;  // an unknown version
    header.width = (bits & kVp8lSizeMask) + 1;
    header.height = (bits >> kVp8lSizeBits & kVp8lSizeMask) + 1;
    header.bits = bits >> kVp8lAlphaBit & 1 ? kAlphaBits : kColourBits;
    return true;
  }
  if (TagIs(h, kChunkTag, kVp8x)) {
    if (chunkSize < kVp8xNeed || h.size() < kPayload + kVp8xNeed) return false;
    header.width = Le24(h, kVp8xWidth) + 1;
    header.height = Le24(h, kVp8xHeight) + 1;
    header.bits = h[kVp8xFlags] & kVp8xAlphaFlag ? kAlphaBits : kColourBits;
    FindExif(bytes, riffSize, header);
    return true;
  }
  return false;
}
