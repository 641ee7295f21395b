// Length-prefixed strings of fixed room, the form in which the program's
// packed records hold their texts: a length byte, then N characters. The
// dialogs exchange their data records in this form (tv/datarec.h), and the
// records that live below the framework (an entry, the scan settings) are
// made of them too.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace dos {

template <int N>
struct TPString {
  static_assert(N >= 1 && N <= 255);
  static constexpr int MaxLength = N;
  uint8_t length = 0;
  char text[N] = {};

  TPString() = default;
  TPString(std::string_view s) { Assign(s); }  // NOLINT: implicit on purpose
  void Assign(std::string_view s) {
    length = static_cast<uint8_t>(s.size() < N ? s.size() : N);
    // An empty view may have no data at all, which memcpy must not get.
    if (length > 0) std::memcpy(text, s.data(), length);
  }
  TPString& operator=(std::string_view s) { Assign(s); return *this; }
  std::string Str() const { return std::string(text, length); }
  operator std::string() const { return Str(); }  // NOLINT
};

}  // namespace dos
