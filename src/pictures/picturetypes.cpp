#include "pictures/picturetypes.h"

#include <array>
#include <cstdlib>
#include <span>

#include "dos/dospath.h"

namespace {

// A picture kind under a word of the setting, a classic extension (found
// anywhere in the upper-case 8.3 name) or a photo's host extension (any case).
struct TKindName {
  std::string_view name;
  TPictureKind kind;
};

constexpr std::array<TKindName, 10> kWords = {{
    {"GIF", TPictureKind::Gif},   {"PCX", TPictureKind::Pcx},   {"BMP", TPictureKind::Bmp},
    {"TGA", TPictureKind::Tga},   {"JPG", TPictureKind::Jpg},   {"PNG", TPictureKind::Png},
    {"TIF", TPictureKind::Tif},   {"WEBP", TPictureKind::Webp}, {"HEIF", TPictureKind::Heif},
    {"AVIF", TPictureKind::Avif},
}};

constexpr std::array<TKindName, 4> kClassicNames = {{
    {".GIF", TPictureKind::Gif},
    {".PCX", TPictureKind::Pcx},
    {".BMP", TPictureKind::Bmp},
    {".TGA", TPictureKind::Tga},
}};

constexpr std::array<TKindName, 11> kPhotoExtensions = {{
    {".JPG", TPictureKind::Jpg},   {".JPEG", TPictureKind::Jpg},  {".JPE", TPictureKind::Jpg},
    {".JFIF", TPictureKind::Jpg},  {".PNG", TPictureKind::Png},   {".TIF", TPictureKind::Tif},
    {".TIFF", TPictureKind::Tif},  {".WEBP", TPictureKind::Webp}, {".HEIC", TPictureKind::Heif},
    {".HEIF", TPictureKind::Heif}, {".AVIF", TPictureKind::Avif},
}};

// The kind whose name is text in any case of a-z, or null.
const TKindName* KindNamed(std::string_view text, std::span<const TKindName> names) {
  for (const TKindName& n : names)
    if (dos::EqualsUpperAscii(text, n.name)) return &n;
  return nullptr;
}

bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool ParsePictureTypes(std::string_view text, TPictureTypes& types, std::string& unknown) {
  TPictureTypes parsed = TPictureTypes::None();
  bool any = false;
  for (size_t i = 0; i < text.size();) {
    if (IsSeparator(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    const TKindName* known = KindNamed(word, kWords);
    if (known == nullptr) {
      unknown = std::string(word);
      return false;
    }
    parsed.Add(known->kind);
    any = true;
    i = end;
  }
  types = any ? parsed : TPictureTypes();
  return true;
}

bool PictureTypesFromEnvironment(TPictureTypes& types, std::string& message) {
  const char* value = std::getenv("GRDEX_TYPES");
  types = TPictureTypes();
  if (value == nullptr) return true;
  std::string unknown;
  if (ParsePictureTypes(value, types, unknown)) return true;
  message = "GRDEX_TYPES: unknown picture type \"" + unknown + "\" (known: " +
            std::string(kPictureTypeWords) + ")";
  return false;
}

std::optional<TPictureKind> PhotoKindOfHostName(std::string_view hostName) {
  const size_t dot = hostName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  if (const TKindName* known = KindNamed(hostName.substr(dot), kPhotoExtensions)) return known->kind;
  return std::nullopt;
}

bool CollectsPicture(const TPictureTypes& types, std::string_view dosName,
                     std::string_view hostName) {
  for (const TKindName& c : kClassicNames)
    if (types.Has(c.kind) && dosName.find(c.name) != std::string_view::npos) return true;
  if (!types.HasPhotos()) return false;
  const std::optional<TPictureKind> kind = PhotoKindOfHostName(hostName);
  return kind && types.Has(*kind);
}
