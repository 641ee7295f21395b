#include "dos/byteorder.h"

#include <algorithm>

namespace dos {

uint64_t BytePrefixKey(std::string_view name) {
  uint64_t key = 0;
  const size_t n = std::min<size_t>(name.size(), 8);
  for (size_t i = 0; i < n; ++i) key |= uint64_t{static_cast<unsigned char>(name[i])} << (56 - 8 * i);
  return key;
}

std::vector<uint32_t> ByteOrder(const std::vector<std::string_view>& names) {
  struct TKeyed {
    uint64_t key;
    uint32_t index;
  };
  std::vector<TKeyed> keyed(names.size());
  for (uint32_t i = 0; i < keyed.size(); ++i) keyed[i] = {BytePrefixKey(names[i]), i};
  // Equal keys mean equal first eight bytes (or equal names below eight,
  // padding being no byte a name holds apart from its end): only then are
  // the rests compared.
  std::sort(keyed.begin(), keyed.end(), [&](const TKeyed& a, const TKeyed& b) {
    if (a.key != b.key) return a.key < b.key;
    const std::string_view x = names[a.index], y = names[b.index];
    if (x.size() > 8 && y.size() > 8) {
      const int rest = x.substr(8).compare(y.substr(8));
      if (rest != 0) return rest < 0;
    } else if (x.size() != y.size()) {
      return x.size() < y.size();  // the shorter one begins the longer
    }
    return a.index < b.index;
  });
  std::vector<uint32_t> order(keyed.size());
  for (size_t k = 0; k < keyed.size(); ++k) order[k] = keyed[k].index;
  return order;
}

}  // namespace dos
