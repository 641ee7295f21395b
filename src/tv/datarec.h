// Data records exchanged with SetData/GetData: the controls of a group read
// and write their parts of one packed record in insertion order. An input
// line's part is a length-prefixed string of its maximum length.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tv {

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
    std::memcpy(text, s.data(), length);
  }
  TPString& operator=(std::string_view s) { Assign(s); return *this; }
  std::string Str() const { return std::string(text, length); }
  operator std::string() const { return Str(); }  // NOLINT
};

}  // namespace tv
