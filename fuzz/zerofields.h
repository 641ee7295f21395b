// Values of a fuzz input separated by 0 bytes, read one after the other.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string_view>

class TZeroFields {
 public:
  explicit TZeroFields(std::string_view input) : input_(input) {}
  // Whether a value is left (the end itself counts as one empty value).
  bool More() const { return pos_ <= input_.size(); }
  // The next value, up to a 0 byte or the end.
  std::string_view Next() {
    const size_t start = std::min(pos_, input_.size());
    const size_t end = std::min(input_.find('\0', start), input_.size());
    pos_ = end + 1;
    return input_.substr(start, end - start);
  }

 private:
  std::string_view input_;
  size_t pos_ = 0;
};
