// Picture headers from arbitrary file contents, read under each extension's
// layout, and arbitrary bytes as a file name for the choice of layout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

#include "fuzzcheck.h"
#include "pictures/picinfo.h"

namespace {

bool IsPowerOfTwoColours(int32_t colors) {
  return colors >= 1 && colors <= 32768 && (colors & (colors - 1)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> contents(data, size);
  // Every kind of the picture table (a photo kind has no layout), then none.
  std::array<std::optional<TPictureKind>, kPictureTypes.size() + 1> layouts;
  for (size_t i = 0; i < kPictureTypes.size(); ++i) layouts[i] = kPictureTypes[i].kind;
  for (std::optional<TPictureKind> layout : layouts) {
    // The reader hands over exactly the layout's block, or nothing for a
    // short file.
    size_t blockSize = size < MinPictureFileSize ? 0 : PictureHeaderSize(layout);
    PictureInfo info;
    DecodePicture(layout, size, contents.first(blockSize), info);
    Check(info.Type.size() <= 10 && info.Remark.size() <= 30);
    Check(info.Size == size);
    if (size < MinPictureFileSize) {
      Check(info.Type.empty() && !info.Remark.empty() && info.Width == 0 && info.Height == 0 &&
            info.Colors == 0);
    } else {
      Check(info.Remark.empty());
      Check(info.Colors == 0 || IsPowerOfTwoColours(info.Colors));
      Check(PictureHeaderSize(layout) == 0 || !info.Type.empty());
    }
    // A block shorter than the layout's must be refused, never read past.
    if (blockSize > 0) {
      PictureInfo cut;
      DecodePicture(layout, size, contents.first(blockSize - 1), cut);
      Check(cut.Type.empty() && !cut.Remark.empty());
    }
  }
  PictureLayoutOf(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
