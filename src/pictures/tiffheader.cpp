// TIFF: the header names the first image file directory, which writers often
// put behind the image data at the end of the file; its entries give the
// size and, through BitsPerSample (by offset when it has more values than
// fit its entry), the depth.
#include <span>

#include "pictures/photoheaders.h"

namespace {

constexpr size_t kByteOrder = 0, kMagic = 2, kFirstDirectory = 4, kHeaderSize = 8;
constexpr uint16_t kMagicNumber = 42;

constexpr size_t kEntryCountSize = 2, kEntrySize = 12;
constexpr size_t kEntryTag = 0, kEntryType = 2, kEntryCount = 4, kEntryValue = 8;
constexpr size_t kInlineValueSize = 4;

constexpr uint16_t kImageWidth = 256, kImageLength = 257, kBitsPerSample = 258,
                   kSamplesPerPixel = 277;
constexpr uint16_t kTypeByte = 1, kTypeShort = 3, kTypeLong = 4;

class TOrder {
 public:
  explicit TOrder(bool bigEndian) : big_(bigEndian) {}
  uint16_t U16(std::span<const uint8_t> b, size_t at) const {
    return big_ ? Be16(b, at) : Le16(b, at);
  }
  uint32_t U32(std::span<const uint8_t> b, size_t at) const {
    return big_ ? Be32(b, at) : Le32(b, at);
  }

 private:
  bool big_;
};

size_t TypeSize(uint16_t type) {
  switch (type) {
    case kTypeByte: return 1;
    case kTypeShort: return 2;
    case kTypeLong: return 4;
    default: return 0;
  }
}

// The first value of an entry of unsigned integers, in the entry or at the
// offset it holds; false for another type, no value, or values outside the
// file.
bool FirstValue(THeaderBytes& bytes, const TOrder& order, std::span<const uint8_t> entry,
                uint32_t& value) {
  const uint16_t type = order.U16(entry, kEntryType);
  const size_t size = TypeSize(type);
  const uint32_t count = order.U32(entry, kEntryCount);
  if (size == 0 || count == 0) return false;
  std::span<const uint8_t> at = entry.subspan(kEntryValue, kInlineValueSize);
  if (uint64_t{count} * size > kInlineValueSize) {
    const uint32_t offset = order.U32(entry, kEntryValue);
    if (!bytes.InFile(offset, uint64_t{count} * size) || (at = bytes.At(offset, size)).empty())
      return false;
  }
  value = type == kTypeByte ? at[0] : type == kTypeShort ? order.U16(at, 0) : order.U32(at, 0);
  return true;
}

}  // namespace

bool ReadTiffHeader(THeaderBytes& bytes, TPhotoHeader& header) {
  std::span<const uint8_t> h = bytes.At(0, kHeaderSize);
  if (h.empty()) return false;
  bool big;
  if (h[kByteOrder] == 'I' && h[kByteOrder + 1] == 'I') big = false;
  else if (h[kByteOrder] == 'M' && h[kByteOrder + 1] == 'M') big = true;
  else return false;
  const TOrder order(big);
  if (order.U16(h, kMagic) != kMagicNumber) return false;
  const uint32_t directory = order.U32(h, kFirstDirectory);
  if (directory < kHeaderSize) return false;
  std::span<const uint8_t> countBytes = bytes.At(directory, kEntryCountSize);
  if (countBytes.empty()) return false;
  const uint16_t entries = order.U16(countBytes, 0);
  if (!bytes.InFile(uint64_t{directory} + kEntryCountSize, uint64_t{entries} * kEntrySize))
    return false;

  uint32_t width = 0, length = 0, bitsPerSample = 1, samplesPerPixel = 1;
  bool haveWidth = false, haveLength = false, haveBits = false, haveSamples = false;
  for (uint32_t i = 0; i < entries && !(haveWidth && haveLength && haveBits && haveSamples); ++i) {
    std::span<const uint8_t> entry =
        bytes.At(uint64_t{directory} + kEntryCountSize + uint64_t{i} * kEntrySize, kEntrySize);
    if (entry.empty()) return false;
    uint32_t* target = nullptr;
    switch (order.U16(entry, kEntryTag)) {
      case kImageWidth: target = &width; haveWidth = true; break;
      case kImageLength: target = &length; haveLength = true; break;
      case kBitsPerSample: target = &bitsPerSample; haveBits = true; break;
      case kSamplesPerPixel: target = &samplesPerPixel; haveSamples = true; break;
      default: continue;
    }
    if (!FirstValue(bytes, order, entry, *target)) return false;
  }
  if (!haveWidth || !haveLength) return false;
  header.width = width;
  header.height = length;
  // Both are 16-bit in a sound file; the product of lying ones must not wrap.
  const uint64_t bits = uint64_t{bitsPerSample} * samplesPerPixel;
  header.bits = bits > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bits);
  header.exifOffset = 0;
  header.exifLength = bytes.FileLength();
  return true;
}
