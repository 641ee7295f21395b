// The small rules of text the program and the layer apply everywhere: their
// own upper case (a-z only; DOS's country folding is casefold.h) and the
// blanks that pad fields and typed input. Plain byte rules, no host.
#pragma once
#include <cstring>
#include <string>
#include <string_view>

namespace dos {

// ---------------------------------------------------------------- letter case

constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// a-z to A-Z, every other byte as it is (the program's own case rule).
constexpr char UpperAsciiChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A-Z to a-z, every other byte as it is: that rule the other way round.
constexpr char LowerAsciiChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text upper-cased by that rule, in place or as a copy.
void MakeUpperAscii(std::string& text);
std::string UpperAscii(std::string_view text);

// Whether text, upper-cased by that rule, is upper (itself upper case).
bool EqualsUpperAscii(std::string_view text, std::string_view upper);

// Whether both texts are one when upper-cased by that rule.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// ---------------------------------------------------------------- blanks

// The text without the blanks (" ") at its front, at its end, or at both.
constexpr std::string_view WithoutLeadingBlanks(std::string_view text) {
  size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  text.remove_prefix(first);
  return text;
}

// Eight bytes at a time over long runs: every field a table gives back goes
// through here, most of them padded with blanks.
inline std::string_view WithoutTrailingBlanks(std::string_view text) {
  static constexpr char kEightBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  size_t length = text.size();
  while (length >= 8 && std::memcmp(text.data() + length - 8, kEightBlanks, 8) == 0) length -= 8;
  while (length > 0 && text[length - 1] == ' ') --length;
  return {text.data(), length};
}

inline std::string_view WithoutBlanksAround(std::string_view text) {
  return WithoutTrailingBlanks(WithoutLeadingBlanks(text));
}

// The same with tabs taken as blanks: a setting in the environment may be
// written either way.
std::string_view WithoutBlanksOrTabsAround(std::string_view text);

}  // namespace dos
