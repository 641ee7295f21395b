/*
 * Decides which files count as pictures for a scan. The wanted kinds come from a list of type
 * words, read from the environment by PictureTypesFromEnvironment and parsed by ParsePictureTypes.
 * CollectsPicture then tests each file against that set, looking for classic kinds in the DOS name
 * and for photo kinds in the host name's extension.
 */
#include "intake/picturetypes.h"

#include <array>
#include <cstdlib>

namespace {

struct TTypeWord {
  std::string_view word;
  TPictureKind kind;
};

constexpr std::array<TTypeWord, 10> kWords = {{
    {"GIF", TPictureKind::Gif},   {"PCX", TPictureKind::Pcx},   {"BMP", TPictureKind::Bmp},
    {"TGA", TPictureKind::Tga},   {"JPG", TPictureKind::Jpg},   {"PNG", TPictureKind::Png},
    {"TIF", TPictureKind::Tif},   {"WEBP", TPictureKind::Webp}, {"HEIF", TPictureKind::Heif},
    {"AVIF", TPictureKind::Avif},
}};

// The classic scan's substring test: ".GIF" anywhere in the 8.3 name.
struct TClassicName {
  std::string_view extension;
  TPictureKind kind;
};

constexpr std::array<TClassicName, 4> kClassicNames = {{
    {".GIF", TPictureKind::Gif},
    {".PCX", TPictureKind::Pcx},
    {".BMP", TPictureKind::Bmp},
    {".TGA", TPictureKind::Tga},
}};

// Host extensions of the photo types, compared without regard to case.
struct TPhotoExtension {
  std::string_view extension;
  TPictureKind kind;
};

// Several extensions share a kind, so the type word HEIF also collects .HEIC files. Entries must
// be upper case, because EqualsUpper raises only the other text.
constexpr std::array<TPhotoExtension, 11> kPhotoExtensions = {{
    {".JPG", TPictureKind::Jpg},   {".JPEG", TPictureKind::Jpg},  {".JPE", TPictureKind::Jpg},
    {".JFIF", TPictureKind::Jpg},  {".PNG", TPictureKind::Png},   {".TIF", TPictureKind::Tif},
    {".TIFF", TPictureKind::Tif},  {".WEBP", TPictureKind::Webp}, {".HEIC", TPictureKind::Heif},
    {".HEIF", TPictureKind::Heif}, {".AVIF", TPictureKind::Avif},
}};

// Changes only a to z; other bytes, such as those of umlauts, stay as they are.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsUpper(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (UpperAscii(text[i]) != upper[i]) return false;
  return true;
}

bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

// The set is built aside and types is assigned only on success, so an unknown word leaves it
// untouched. "gif, PNG" gives Gif and Png.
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
    const TTypeWord* known = nullptr;
    for (const TTypeWord& w : kWords)
      if (EqualsUpper(word, w.word)) known = &w;
    if (known == nullptr) {
      unknown = std::string(word);
      return false;
    }
    parsed.Add(known->kind);
    any = true;
    i = end;
  }
  // Text that is empty or holds only separators gives the default set, not an empty one.
  types = any ? parsed : TPictureTypes();
  return true;
}

bool PictureTypesFromEnvironment(TPictureTypes& types, std::string& message) {
  const char* value = std::getenv("GRDEX_TYPES");
  // Set before parsing, so the default also stands when the variable is missing or holds an
  // unknown word.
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
  // Only the last extension counts, with its dot: "a.png.jpeg" is looked up as ".jpeg" and gives
  // Jpg.
  const std::string_view extension = hostName.substr(dot);
  for (const TPhotoExtension& e : kPhotoExtensions)
    if (EqualsUpper(extension, e.extension)) return e.kind;
  return std::nullopt;
}

bool CollectsPicture(const TPictureTypes& types, std::string_view dosName,
                     std::string_view hostName) {
  // This search is case-sensitive and not tied to the end of the name, so the DOS name has to come
  // in upper case to match.
  for (const TClassicName& c : kClassicNames)
    if (types.Has(c.kind) && dosName.find(c.extension) != std::string_view::npos) return true;
  if (!types.HasPhotos()) return false;
  const std::optional<TPictureKind> kind = PhotoKindOfHostName(hostName);
  // An extension outside the photo table gives no kind, and so false.
  return kind && types.Has(*kind);
}
