// The picture types a disk scan collects, as GRDEX_TYPES names them: the
// classic four (GIF PCX BMP TGA), found by their 8.3 names as always, and the
// photo formats of today's cards and sticks, found by their host file's
// extension, which an 8.3 alias cuts to three letters. The words and
// extensions are the picture table's.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pictures/picturetable.h"

constexpr uint16_t PictureKindBit(TPictureKind kind) {
  return static_cast<uint16_t>(1u << static_cast<unsigned>(kind));
}
static_assert(kPictureTypes.size() <= 16, "a kind is one bit of TPictureTypes");

class TPictureTypes {
 public:
  // GIF PCX BMP TGA, as when GRDEX_TYPES is unset.
  constexpr TPictureTypes() = default;
  static constexpr TPictureTypes None() { return TPictureTypes(0); }

  bool Has(TPictureKind kind) const { return mask_ & PictureKindBit(kind); }
  void Add(TPictureKind kind) { mask_ = static_cast<uint16_t>(mask_ | PictureKindBit(kind)); }
  // Whether any type found by its host name is among them.
  bool HasPhotos() const { return mask_ & ~kClassicMask; }
  bool operator==(const TPictureTypes&) const = default;

 private:
  static constexpr uint16_t kClassicMask = [] {
    uint16_t mask = 0;
    for (const TPictureType& t : kPictureTypes)
      if (t.Classic()) mask = static_cast<uint16_t>(mask | PictureKindBit(t.kind));
    return mask;
  }();
  explicit constexpr TPictureTypes(uint16_t mask) : mask_(mask) {}
  uint16_t mask_ = kClassicMask;
};

namespace picture_table_detail {

inline constexpr auto kWords = [] {
  constexpr size_t length = [] {
    size_t n = 0;
    for (const TPictureType& t : kPictureTypes) n += t.word.size() + 1;
    return n - 1;
  }();
  std::array<char, length> text{};
  size_t at = 0;
  for (const TPictureType& t : kPictureTypes) {
    if (at > 0) text[at++] = ' ';
    for (char c : t.word) text[at++] = c;
  }
  return text;
}();

}  // namespace picture_table_detail

// The words GRDEX_TYPES knows, in table order, one blank between them.
inline constexpr std::string_view kPictureTypeWords(picture_table_detail::kWords.data(),
                                                    picture_table_detail::kWords.size());

// Whether extension (".jpeg", with its dot, in any case of a-z) is one of
// the type's.
bool HasExtension(const TPictureType& type, std::string_view extension);

// Words separated by blanks or commas, in any case; no word at all gives
// the classic four. false, with unknown set to the first word that names no
// type (types then unchanged).
bool ParsePictureTypes(std::string_view text, TPictureTypes& types, std::string& unknown);

// GRDEX_TYPES of the environment, parsed once at start; unset gives the
// classic four. false with the line to show on standard error.
bool PictureTypesFromEnvironment(TPictureTypes& types, std::string& message);

// The photo type a host file name's extension names (".jpeg", ".HEIC" ...),
// or none.
std::optional<TPictureKind> PhotoKindOfHostName(std::string_view hostName);

// Whether the scan collects a directory entry: a classic type when the 8.3
// name (upper case) contains its extension anywhere, as the classic scan
// tests it; a photo type by the host name's last extension.
bool CollectsPicture(const TPictureTypes& types, std::string_view dosName,
                     std::string_view hostName);
