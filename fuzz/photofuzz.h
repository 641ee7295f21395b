// A photo header reader over arbitrary file contents: every read it makes
// lies within the file, all of them together stay within the bound, and the
// analysis it feeds keeps the fields' ranges.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "pictures/headerbytes.h"
#include "pictures/picinfo.h"
#include "pictures/picturetypes.h"

namespace photofuzz {

inline void Check(bool condition) {
  if (!condition) abort();
}

inline void FuzzPhoto(const uint8_t* data, size_t size, TPictureKind kind) {
  size_t total = 0;
  THeaderBytes bytes(size, [&](uint64_t offset, uint8_t* out, size_t n) {
    Check(offset <= size && n <= size - offset && n > 0);
    total += n;
    Check(total <= kMaxHeaderRead);
    std::memcpy(out, data + offset, n);
    return 0;
  });
  PictureInfo info;
  DecodePhoto(kind, bytes, info);
  Check(bytes.BytesRead() == total && bytes.Error() == 0);
  Check(info.Type.size() <= 10 && info.Remark.size() <= 30);
  Check(info.Size == static_cast<int32_t>(size));
  Check(info.Colors >= 0 && info.Colors <= 32768 && (info.Colors & (info.Colors - 1)) == 0);
  Check(info.Type.empty() == !info.Remark.empty());
  if (info.Type.empty()) Check(info.Width == 0 && info.Height == 0 && info.Colors == 0);
  // The same bytes give the same result.
  THeaderBytes again(std::span<const uint8_t>(data, size));
  PictureInfo second;
  DecodePhoto(kind, again, second);
  Check(second.Type == info.Type && second.Width == info.Width && second.Height == info.Height &&
        second.Colors == info.Colors);
}

}  // namespace photofuzz
