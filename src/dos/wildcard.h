// A DOS wildcard pattern prepared once for many names: name and extension in
// their fixed 8 + 3 places, "*" filling the rest of its part with "?".
#pragma once
#include <array>
#include <string_view>

namespace dos {

class TWildcard {
 public:
  explicit TWildcard(std::string_view pattern);
  // name: an 8.3 name as presented (upper case), or "." / "..".
  bool Matches(std::string_view name) const;

 private:
  std::array<char, 11> fcb_{};
  bool empty_ = true;
  int dots_ = 0;  // the pattern is "." (1) or ".." (2) itself
};

}  // namespace dos
