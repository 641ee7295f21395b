/*
 * Turns the bytes of an EXIF block into a taken time, a camera text and an orientation. The block
 * is cut to its limit, given the header libexif expects where it lacks one, and loaded once; each
 * fact is then looked up by tag and checked on its own, so a bad value empties that fact and
 * leaves the others. Text reaches the checks as views into libexif's memory and leaves them as
 * owned strings, so the result outlives the loaded data.
 */
#include "pictures/photofacts.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "dos/cp437.h"
#include "entry/catalogschema.h"

namespace {

constexpr std::array<uint8_t, 6> kExifHeader = {'E', 'x', 'i', 'f', 0, 0};
constexpr size_t kCameraWidth = CatalogFieldWidth(CatalogField::Camera);
constexpr uint16_t kMinOrient = 1, kMaxOrient = 8;

struct TExifDataFree {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};
using TExifData = std::unique_ptr<ExifData, TExifDataFree>;

bool HasExifHeader(std::span<const uint8_t> block) {
  return block.size() >= kExifHeader.size() &&
         std::equal(kExifHeader.begin(), kExifHeader.end(), block.begin());
}

// An ASCII entry's text up to its first NUL, trailing blanks dropped;
// empty for an entry of another format.
std::string_view AsciiOf(ExifData* data, ExifTag tag) {
  ExifEntry* entry = exif_data_get_entry(data, tag);
  if (entry == nullptr || entry->format != EXIF_FORMAT_ASCII || entry->data == nullptr)
    return {};
  // The length comes from the entry, as its text need not end in a NUL. The view is valid only
  // while data lives.
  std::string_view text(reinterpret_cast<const char*>(entry->data), entry->size);
  text = text.substr(0, text.find('\0'));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

uint8_t OrientOf(ExifData* data) {
  ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_ORIENTATION);
  if (entry == nullptr || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 ||
      entry->data == nullptr || entry->size < sizeof(uint16_t))
    return 0;
  // The bytes 00 06 are 6 in a big-endian block, but 1536 in a little-endian one, which the range
  // check turns into 0.
  const uint16_t value = exif_get_short(entry->data, exif_data_get_byte_order(data));
  return value >= kMinOrient && value <= kMaxOrient ? static_cast<uint8_t>(value) : 0;
}

// The caller must have checked that at + n lies within text; there is no bounds check here.
bool Digits(std::string_view text, size_t at, size_t n, int& value) {
  value = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(a) == lower(b);
         });
}

}  // namespace

std::string TakenTextOf(std::string_view exifDate) {
  // "YYYY:MM:DD HH:MM:SS"
  constexpr size_t kLength = 19;
  if (exifDate.size() != kLength || exifDate[4] != ':' || exifDate[7] != ':' ||
      exifDate[10] != ' ' || exifDate[13] != ':' || exifDate[16] != ':')
    return {};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(exifDate, 0, 4, year) || !Digits(exifDate, 5, 2, month) ||
      !Digits(exifDate, 8, 2, day) || !Digits(exifDate, 11, 2, hour) ||
      !Digits(exifDate, 14, 2, minute) || !Digits(exifDate, 17, 2, second))
    return {};
  constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month is tested before it indexes kDays. February has 29 there, so the leap test settles
  // that day: 2000 has it, 1900 does not. Second 60 admits a leap second.
  if (year == 0 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] ||
      (month == 2 && day == 29 && !leap) || hour > 23 || minute > 59 || second > 60)
    return {};
  std::string text(exifDate);
  text[4] = text[7] = '-';
  return text;
}

std::string CameraTextOf(std::string_view make, std::string_view model) {
  std::string utf8;
  // "ACME" and "Acme X1" give "Acme X1"; "ACME" and "X1" give "ACME X1". An empty make leaves the
  // model alone.
  if (make.empty() || StartsWithIgnoringCase(model, make)) {
    utf8 = model;
  } else {
    utf8 = make;
    if (!model.empty()) utf8.append(" ").append(model);
  }
  std::string camera;
  // A UTF-8 character takes at most four bytes, so a longer text cannot fit and is not converted.
  // Text too long gives empty, never a shortened name.
  if (utf8.size() > 4 * kCameraWidth || !dos::TryCp437FromUtf8(utf8, camera) ||
      camera.size() > kCameraWidth)
    return {};
  // CAMERA holds no control byte: neither an ASCII control, which
  // TryCp437FromUtf8 keeps, nor a character whose CP437 glyph sits on one
  // (such as the pilcrow, 0x14).
  if (std::ranges::any_of(camera, [](char c) { return uint8_t(c) < 0x20 || c == 0x7F; })) return {};
  return camera;
}

TPhotoFacts ReadPhotoFacts(std::span<const uint8_t> block) {
  TPhotoFacts facts;
  if (block.size() > kMaxExifBlock) block = block.first(kMaxExifBlock);
  // libexif reads a block from its "Exif\0\0" header on.
  std::vector<uint8_t> own;
  if (!HasExifHeader(block)) {
    own.reserve(kExifHeader.size() + block.size());
    own.assign(kExifHeader.begin(), kExifHeader.end());
    own.insert(own.end(), block.begin(), block.end());
    // The view now points into own, which is declared outside this branch to outlive the load.
    block = own;
  }
  TExifData data(exif_data_new());
  if (!data) return facts;
  // Read as stored: no entries made up or mended after loading.
  exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(data.get(), block.data(), static_cast<unsigned>(block.size()));
  // The first date that passes TakenTextOf wins, so a zeroed original date falls through to the
  // next tag.
  for (ExifTag tag : {EXIF_TAG_DATE_TIME_ORIGINAL, EXIF_TAG_DATE_TIME_DIGITIZED, EXIF_TAG_DATE_TIME}) {
    facts.Taken = TakenTextOf(AsciiOf(data.get(), tag));
    if (!facts.Taken.empty()) break;
  }
  facts.Camera = CameraTextOf(AsciiOf(data.get(), EXIF_TAG_MAKE), AsciiOf(data.get(), EXIF_TAG_MODEL));
  facts.Orient = OrientOf(data.get());
  return facts;
}
