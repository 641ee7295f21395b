// The picture types, one row each: the word GRDEX_TYPES and the help know it
// by, the extensions it is found by, the text it leaves in TYPE, how much of
// its header is read and by which reader, and the line of the statistics that
// counts it. TPictureKind numbers the rows; whatever else names a type (the
// setting's words, the scan's choice of files, the layout of a DOS path, the
// statistics' classes, the help) takes it from here.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "pictures/classicheaders.h"
#include "pictures/headerbytes.h"
#include "pictures/photoheaders.h"

enum class TPictureKind : uint8_t { Gif, Pcx, Bmp, Tga, Jpg, Png, Tif, Webp, Heif, Avif };

// The statistics' lines, top to bottom: each classic type its own, then one
// for every other TYPE (the photo types, one typed by hand).
enum class TPictureClass : uint8_t { Gif, Pcx, Bmp, Tga, Other };

using TPhotoReader = bool (*)(THeaderBytes& bytes, TPhotoHeader& header);

struct TPictureType {
  TPictureKind kind;
  std::string_view word;  // in GRDEX_TYPES, upper case (read in any case)
  // Upper case, each with its dot, one blank between them. A classic type's
  // is looked for anywhere in the 8.3 name and, as the DOS path's extension,
  // chooses the reader; a photo type's are its host name's last extension.
  std::string_view extensions;
  // TYPE's text; the first three letters of a classic one are what the
  // statistics know the type by ("BIT" of "Bitmap").
  std::string_view type;
  // A classic type: the block read from offset 0, its reader's whole input.
  // A photo type: the bound of what its reader may read, by signature.
  size_t headerSize;
  TPictureClass statisticsClass;
  // A block reader makes a classic type: one of the default set, found by
  // its 8.3 name. A photo reader makes a type found by its host name.
  std::variant<TClassicReader, TPhotoReader> reader;

  constexpr bool Classic() const { return std::holds_alternative<TClassicReader>(reader); }
};

inline constexpr std::array<TPictureType, 10> kPictureTypes = [] {
  using K = TPictureKind;
  using C = TPictureClass;
  constexpr size_t photo = kMaxHeaderRead;
  return std::array<TPictureType, 10>{{
      // kind    word    extensions               type      header  class     reader
      {K::Gif,   "GIF",  ".GIF",                  "GIF",    18,     C::Gif,   ReadGifBlock},
      {K::Pcx,   "PCX",  ".PCX",                  "PCX",    128,    C::Pcx,   ReadPcxBlock},
      {K::Bmp,   "BMP",  ".BMP",                  "Bitmap", 54,     C::Bmp,   ReadBmpBlock},
      {K::Tga,   "TGA",  ".TGA",                  "TGA",    22,     C::Tga,   ReadTgaBlock},
      {K::Jpg,   "JPG",  ".JPG .JPEG .JPE .JFIF", "JPEG",   photo,  C::Other, ReadJpegHeader},
      {K::Png,   "PNG",  ".PNG",                  "PNG",    photo,  C::Other, ReadPngHeader},
      {K::Tif,   "TIF",  ".TIF .TIFF",            "TIFF",   photo,  C::Other, ReadTiffHeader},
      {K::Webp,  "WEBP", ".WEBP",                 "WebP",   photo,  C::Other, ReadWebpHeader},
      {K::Heif,  "HEIF", ".HEIC .HEIF",           "HEIF",   photo,  C::Other, ReadHeifHeader},
      {K::Avif,  "AVIF", ".AVIF",                 "AVIF",   photo,  C::Other, ReadAvifHeader},
  }};
}();

constexpr const TPictureType& PictureTypeOf(TPictureKind kind) {
  return kPictureTypes[static_cast<size_t>(kind)];
}

// The row of a classic type, or null (no kind, or a photo type).
constexpr const TPictureType* ClassicPictureType(std::optional<TPictureKind> kind) {
  if (!kind || !PictureTypeOf(*kind).Classic()) return nullptr;
  return &PictureTypeOf(*kind);
}

// Whether f is true of any of the type's extensions, called on each in turn.
template <class F>
constexpr bool AnyExtension(const TPictureType& type, F f) {
  for (std::string_view rest = type.extensions;;) {
    const size_t blank = rest.find(' ');
    if (f(rest.substr(0, blank))) return true;
    if (blank == std::string_view::npos) return false;
    rest.remove_prefix(blank + 1);
  }
}

inline constexpr size_t kPictureClassCount = static_cast<size_t>(TPictureClass::Other) + 1;

// The largest block a classic reader gets.
inline constexpr size_t kMaxPictureBlockSize = [] {
  size_t size = 0;
  for (const TPictureType& t : kPictureTypes)
    if (t.Classic()) size = std::max(size, t.headerSize);
  return size;
}();

namespace picture_table_detail {

constexpr bool IsUpperWord(std::string_view text, bool dotFirst) {
  if (text.size() < (dotFirst ? 2u : 1u) || dotFirst != (text[0] == '.')) return false;
  for (size_t i = dotFirst ? 1 : 0; i < text.size(); ++i)
    if (!((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= '0' && text[i] <= '9'))) return false;
  return true;
}

constexpr bool RowsAreSound() {
  for (size_t i = 0; i < kPictureTypes.size(); ++i) {
    const TPictureType& t = kPictureTypes[i];
    // The kind is the row's index.
    if (static_cast<size_t>(t.kind) != i) return false;
    // A photo reader reads by signature within the bound of THeaderBytes.
    if (!t.Classic() && t.headerSize != kMaxHeaderRead) return false;
    if (!IsUpperWord(t.word, false) || t.type.empty()) return false;
    if (AnyExtension(t, [](std::string_view e) { return !IsUpperWord(e, true); })) return false;
    // No word or extension names two rows.
    for (size_t j = 0; j < i; ++j) {
      const TPictureType& other = kPictureTypes[j];
      if (other.word == t.word) return false;
      if (AnyExtension(t, [&other](std::string_view mine) {
            return AnyExtension(other, [mine](std::string_view theirs) { return mine == theirs; });
          }))
        return false;
    }
  }
  return true;
}

// Each class but the last has exactly one row, a classic one, whose TYPE has
// the three letters the statistics know it by.
constexpr bool ClassesAreSound() {
  for (size_t c = 0; c + 1 < kPictureClassCount; ++c) {
    size_t rows = 0;
    for (const TPictureType& t : kPictureTypes) {
      if (static_cast<size_t>(t.statisticsClass) != c) continue;
      if (!t.Classic() || t.type.size() < 3) return false;
      ++rows;
    }
    if (rows != 1) return false;
  }
  return true;
}

}  // namespace picture_table_detail

static_assert(kPictureTypes.size() == static_cast<size_t>(TPictureKind::Avif) + 1);
static_assert(picture_table_detail::RowsAreSound());
static_assert(picture_table_detail::ClassesAreSound());
