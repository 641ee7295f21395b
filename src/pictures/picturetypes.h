// The picture types a disk scan collects, as GRDEX_TYPES names them: the
// classic four (GIF PCX BMP TGA), found by their 8.3 names as always, and the
// photo formats of today's cards and sticks, found by their host file's
// extension, which an 8.3 alias cuts to three letters.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TPictureKind : uint8_t { Gif, Pcx, Bmp, Tga, Jpg, Png, Tif, Webp, Heif, Avif };

class TPictureTypes {
 public:
  // GIF PCX BMP TGA, as when GRDEX_TYPES is unset.
  constexpr TPictureTypes() = default;
  static constexpr TPictureTypes None() { return TPictureTypes(0); }

  bool Has(TPictureKind kind) const { return mask_ & Bit(kind); }
  void Add(TPictureKind kind) { mask_ = static_cast<uint16_t>(mask_ | Bit(kind)); }
  // Whether any type found by its host name is among them.
  bool HasPhotos() const { return mask_ & ~kClassicMask; }
  bool operator==(const TPictureTypes&) const = default;

 private:
  static constexpr uint16_t Bit(TPictureKind kind) {
    return static_cast<uint16_t>(1u << static_cast<unsigned>(kind));
  }
  static constexpr uint16_t kClassicMask = 0x000F;  // Gif, Pcx, Bmp, Tga
  explicit constexpr TPictureTypes(uint16_t mask) : mask_(mask) {}
  uint16_t mask_ = kClassicMask;
};

// The words GRDEX_TYPES knows, in the order the help names them.
inline constexpr std::string_view kPictureTypeWords = "GIF PCX BMP TGA JPG PNG TIF WEBP HEIF AVIF";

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
