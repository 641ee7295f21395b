// A photo header reader over arbitrary file contents: every read it makes
// lies within the file, all of them together stay within the bound (the
// header's, and one read of the EXIF block beside it), and the
// analysis it feeds keeps the fields' ranges; read with every photo type set,
// the bytes give one type's whole result or none.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "pictures/headerbytes.h"
#include "pictures/photofacts.h"
#include "pictures/picinfo.h"
#include "pictures/picturetypes.h"

namespace photofuzz {

inline void Check(bool condition) {
  if (!condition) abort();
}

inline void FuzzPhoto(const uint8_t* data, size_t size, TPictureKind kind) {
  size_t total = 0, beyond = 0;
  THeaderBytes bytes(size, [&](uint64_t offset, uint8_t* out, size_t n) {
    Check(offset <= size && n <= size - offset && n > 0);
    total += n;
    // A read larger than the rest of the header bound is the EXIF block's.
    if (n > kMaxHeaderRead - bytes.BytesRead()) {
      Check(beyond == 0 && n <= kMaxExifBlock);
      beyond = n;
    }
    Check(total <= kMaxHeaderRead + kMaxExifBlock);
    std::memcpy(out, data + offset, n);
    return 0;
  });
  PictureInfo info;
  DecodePhoto(kind, bytes, info);
  Check(bytes.BytesRead() <= total && bytes.Error() == 0);
  Check(info.Orient <= 8 && info.Camera.size() <= 80);
  Check(info.Taken.empty() || (info.Taken.size() == 19 && info.Taken[4] == '-'));
  Check(info.Type.size() <= 10 && info.Remark.size() <= 30);
  Check(info.Size == size);
  Check(info.Colors >= 0 && info.Colors <= 32768 && (info.Colors & (info.Colors - 1)) == 0);
  Check(info.Type.empty() == !info.Remark.empty());
  if (info.Type.empty()) Check(info.Width == 0 && info.Height == 0 && info.Colors == 0);
  // The same bytes give the same result.
  THeaderBytes again(std::span<const uint8_t>(data, size));
  PictureInfo second;
  DecodePhoto(kind, again, second);
  Check(second.Type == info.Type && second.Width == info.Width && second.Height == info.Height &&
        second.Colors == info.Colors && second.Taken == info.Taken &&
        second.Camera == info.Camera && second.Orient == info.Orient);

  // With every photo type set: the named type's result when it takes the
  // bytes, else the whole result of the other type that does, or rejected.
  TPictureTypes photos = TPictureTypes::None();
  for (const TPictureType& t : kPictureTypes)
    if (!t.Classic()) photos.Add(t.kind);
  PictureInfo any;
  Check(DecodePhotoOfTypes(kind, photos, size,
                           [&](uint64_t offset, uint8_t* out, size_t n) {
                             Check(offset <= size && n <= size - offset && n > 0);
                             std::memcpy(out, data + offset, n);
                             return 0;
                           },
                           any) == 0);
  Check(any.Size == size);
  if (!info.Type.empty()) {
    Check(any.Type == info.Type && any.Width == info.Width && any.Height == info.Height &&
          any.Colors == info.Colors);
  } else if (any.Type.empty()) {
    Check(any.Width == 0 && any.Height == 0 && any.Colors == 0 && !any.Remark.empty());
  } else {
    const TPictureType* other = nullptr;
    for (const TPictureType& t : kPictureTypes)
      if (!t.Classic() && t.type == any.Type) other = &t;
    Check(other != nullptr && other->kind != kind);
    THeaderBytes third(std::span<const uint8_t>(data, size));
    PictureInfo direct;
    DecodePhoto(other->kind, third, direct);
    Check(direct.Type == any.Type && direct.Width == any.Width && direct.Height == any.Height &&
          direct.Colors == any.Colors);
  }
}

}  // namespace photofuzz
