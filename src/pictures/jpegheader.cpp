// JPEG: the frame header, found by walking the markers from SOI. Cameras and
// editors put EXIF, ICC and other application segments of tens of kilobytes
// first; they are skipped by their lengths, never read.
#include <algorithm>
#include <array>
#include <span>

#include "pictures/photoheaders.h"

namespace {

constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kTem = 0x01;
constexpr uint8_t kRst0 = 0xD0, kRst7 = 0xD7;
// SOF0 to SOF15, where C4, C8 and CC are DHT, JPG and DAC.
constexpr uint8_t kApp1 = 0xE1;
constexpr std::array<uint8_t, 6> kExifHeader = {'E', 'x', 'i', 'f', 0, 0};
constexpr uint8_t kSof0 = 0xC0, kSof15 = 0xCF, kDht = 0xC4, kJpg = 0xC8, kDac = 0xCC;

constexpr size_t kMarkerSize = 2;
// A segment's length counts its own two bytes.
constexpr uint16_t kMinSegmentLength = 2;

// The frame header from its length field on.
constexpr size_t kSofLength = 0, kSofPrecision = 2, kSofHeight = 3, kSofWidth = 5,
                 kSofComponents = 7;
constexpr size_t kSofFixedSize = 8, kSofBytesPerComponent = 3;

bool IsFrameMarker(uint8_t marker) {
  return marker >= kSof0 && marker <= kSof15 && marker != kDht && marker != kJpg &&
         marker != kDac;
}

// Markers without a segment.
bool IsStandalone(uint8_t marker) {
  return marker == kTem || (marker >= kRst0 && marker <= kRst7);
}

}  // namespace

bool ReadJpegHeader(THeaderBytes& bytes, TPhotoHeader& header) {
  std::span<const uint8_t> soi = bytes.At(0, kMarkerSize);
  if (soi.empty() || soi[0] != kMarkerPrefix || soi[1] != kSoi) return false;
  uint64_t at = kMarkerSize;
  for (;;) {
    std::span<const uint8_t> prefix = bytes.At(at, 1);
    if (prefix.empty() || prefix[0] != kMarkerPrefix) return false;
    // Any number of fill bytes 0xFF may stand before the marker's code.
    uint8_t marker = kMarkerPrefix;
    while (marker == kMarkerPrefix) {
      std::span<const uint8_t> code = bytes.At(++at, 1);
      if (code.empty()) return false;
      marker = code[0];
    }
    ++at;  // at the segment's length
    if (IsStandalone(marker)) continue;
    // A scan, the end or a second start before any frame: no picture here.
    if (marker == kSoi || marker == kEoi || marker == kSos || marker == 0x00) return false;
    std::span<const uint8_t> length = bytes.At(at, sizeof(uint16_t));
    if (length.empty()) return false;
    const uint16_t segmentLength = Be16(length, 0);
    if (segmentLength < kMinSegmentLength || !bytes.InFile(at, segmentLength)) return false;
    if (marker == kApp1 && header.exifLength == 0 &&
        segmentLength > sizeof(uint16_t) + kExifHeader.size()) {
      std::span<const uint8_t> tag = bytes.At(at + sizeof(uint16_t), kExifHeader.size());
      if (!tag.empty() && std::equal(kExifHeader.begin(), kExifHeader.end(), tag.begin())) {
        header.exifOffset = at + sizeof(uint16_t);
        header.exifLength = segmentLength - sizeof(uint16_t);
      }
    }
    if (IsFrameMarker(marker)) {
      std::span<const uint8_t> sof = bytes.At(at, kSofFixedSize);
      if (sof.empty()) return false;
      const unsigned components = sof[kSofComponents];
      if (components == 0 ||
          Be16(sof, kSofLength) != kSofFixedSize + kSofBytesPerComponent * components)
        return false;
      header.width = Be16(sof, kSofWidth);
      header.height = Be16(sof, kSofHeight);
      header.bits = sof[kSofPrecision] * components;
      return true;
    }
    at += segmentLength;
  }
}
