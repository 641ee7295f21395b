/*
 * Turns the text of GRDEX_TYPES into a set of picture kinds, and tests directory entries against
 * such a set. Both sides run over the rows of kPictureTypes and hold no word or extension of their
 * own. The set filled at the start is what CollectsPicture later takes: its classic kinds are
 * tried on the DOS name first, its photo kinds on the host name after that.
 */
#include "pictures/picturetypes.h"

#include <cstdlib>

#include "dos/textrules.h"

namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool HasExtension(const TPictureType& type, std::string_view extension) {
  return AnyExtension(type, [extension](std::string_view own) {
    return dos::EqualsUpperAscii(extension, own);
  });
}

bool ParsePictureTypes(std::string_view text, TPictureTypes& types, std::string& unknown) {
  // Words gather in a local set, so "gif,foo" fails at "foo" without leaving Gif behind in the
  // caller's types.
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
    const TPictureType* known = nullptr;
    for (const TPictureType& t : kPictureTypes)
      if (dos::EqualsUpperAscii(word, t.word)) known = &t;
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
  // Set before the parse, which leaves types alone when it fails: the caller holds the classic
  // four even when this returns false.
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
  // The dot stays in, as in the table: "a.jpg.png" gives ".png", and "photo." gives a bare ".",
  // which equals no row's extension.
  const std::string_view extension = hostName.substr(dot);
  for (const TPictureType& t : kPictureTypes)
    if (!t.Classic() && HasExtension(t, extension)) return t.kind;
  return std::nullopt;
}

bool CollectsPicture(const TPictureTypes& types, std::string_view dosName,
                     std::string_view hostName) {
  for (const TPictureType& t : kPictureTypes) {
    if (!t.Classic() || !types.Has(t.kind)) continue;
    if (AnyExtension(t, [dosName](std::string_view extension) {
          return dosName.find(extension) != std::string_view::npos;
        }))
      return true;
  }
  if (!types.HasPhotos()) return false;
  const std::optional<TPictureKind> kind = PhotoKindOfHostName(hostName);
  // Knowing the extension is not enough: with only JPG added to the set, "a.png" yields Png here
  // and is still passed by.
  return kind && types.Has(*kind);
}
