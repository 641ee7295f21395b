// VOLUME, HOSTPATH, BYTES and PRINT values from outside (any bytes a foreign
// or damaged table may hold): the key of the same picture ignores only the
// padding blanks, and the count of pictures held elsewhere agrees with the
// plain rule, each added place against every place before it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/textrules.h"
#include "entry/samepicture.h"
#include "fuzzcheck.h"
#include "zerofields.h"

namespace {

// The plain rule: an added place counts when a place before it (held, or
// added earlier) has its key and another volume or host path.
int Reference(const std::vector<TEntryPlace>& held, const std::vector<TEntryPlace>& added) {
  std::vector<TEntryPlace> before = held;
  int count = 0;
  for (const TEntryPlace& place : added) {
    if (!place.key.empty() &&
        std::any_of(before.begin(), before.end(), [&](const TEntryPlace& other) {
          return other.key == place.key && (other.volume != place.volume || other.hostPath != place.hostPath);
        }))
      ++count;
    before.push_back(place);
  }
  return count;
}

}  // namespace

// The input holds quadruples: VOLUME, a 0 byte, HOSTPATH, a 0 byte, BYTES, a
// 0 byte, PRINT, a 0 byte, and so on; the first byte tells how many of the
// places are held before the rest are added.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t heldCount = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  TZeroFields fields(input);
  std::vector<TEntryPlace> held, added;
  while (fields.More() && held.size() + added.size() < 512) {
    const std::string_view volume = fields.Next(), hostPath = fields.Next(), bytes = fields.Next(),
                           print = fields.Next();
    const std::string key = SamePictureKey(bytes, print);
    Check(key.empty() == dos::WithoutBlanksAround(print).empty());
    Check(key == SamePictureKey(" " + std::string(bytes) + " ", std::string(print) + "  "));
    (held.size() < heldCount ? held : added).push_back({std::string(volume), std::string(hostPath), key});
  }
  Check(CountHeldElsewhere(held, added) == Reference(held, added));
  return 0;
}
