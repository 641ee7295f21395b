// EXIF blocks from arbitrary bytes, with and without the "Exif" header:
// the facts keep their fields' forms, and the same bytes give the same facts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "pictures/photofacts.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

void CheckFacts(const TPhotoFacts& facts) {
  Check(facts.Orient <= 8);
  Check(facts.Camera.size() <= 80);
  for (unsigned char c : facts.Camera) Check(c >= 0x20 && c != 0x7F);
  if (!facts.Taken.empty()) {
    Check(facts.Taken.size() == 19 && facts.Taken[4] == '-' && facts.Taken[7] == '-' &&
          facts.Taken[10] == ' ' && facts.Taken[13] == ':' && facts.Taken[16] == ':');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The block in a buffer of its own size, so a read past it is seen.
  const std::vector<uint8_t> block(data, data + size);
  const TPhotoFacts facts = ReadPhotoFacts(block);
  CheckFacts(facts);
  // With the header put before it, the same block (unless it has one).
  static constexpr uint8_t kHeader[] = {'E', 'x', 'i', 'f', 0, 0};
  const bool hasHeader = size >= sizeof kHeader && std::equal(kHeader, kHeader + 6, data);
  if (!hasHeader && size + sizeof kHeader <= kMaxExifBlock) {
    std::vector<uint8_t> headed(kHeader, kHeader + sizeof kHeader);
    headed.insert(headed.end(), data, data + size);
    const TPhotoFacts same = ReadPhotoFacts(std::span<const uint8_t>(headed));
    Check(same.Taken == facts.Taken && same.Camera == facts.Camera && same.Orient == facts.Orient);
  }
  return 0;
}
