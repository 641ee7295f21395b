// DOS wildcard matching: "?" also matches the blank padding, so "FOTO?.GIF"
// finds FOTO.GIF, and "*" alone finds only names without an extension.
#include "dos/wildcard.h"

#include "dos/casefold.h"
#include "dos/dospath.h"
#include "dos/find.h"

namespace dos {
namespace {

using TFcbName = std::array<char, 11>;

// Names compare as DOS compares them, with the country table's letters.
char Upper(char c) { return static_cast<char>(FoldDosCase(static_cast<uint8_t>(c))); }

void FillPart(std::string_view part, char* out, size_t width) {
  size_t i = 0;
  for (char c : part) {
    if (i == width) break;
    if (c == '*') {
      while (i < width) out[i++] = '?';
      break;
    }
    out[i++] = Upper(c);
  }
  while (i < width) out[i++] = ' ';
}

void ToFcb(std::string_view text, TFcbName& fcb) {
  size_t dot = text.find('.');
  FillPart(text.substr(0, dot), fcb.data(), 8);
  FillPart(dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1),
           fcb.data() + 8, 3);
}

}  // namespace

TWildcard::TWildcard(std::string_view pattern) : empty_(pattern.empty()) {
  if (pattern == ".") dots_ = 1;
  if (pattern == "..") dots_ = 2;
  ToFcb(pattern, fcb_);
}

bool TWildcard::Matches(std::string_view name) const {
  if (empty_) return false;
  TFcbName have;
  if (name == "." || name == "..") {
    // Names of their own, not extensions.
    if (dots_) return static_cast<size_t>(dots_) == name.size();
    have.fill(' ');
    for (size_t i = 0; i < name.size(); ++i) have[i] = '.';
  } else {
    if (dots_) return false;
    ToFcb(name, have);
  }
  for (size_t i = 0; i < have.size(); ++i)
    if (fcb_[i] != '?' && fcb_[i] != have[i]) return false;
  return true;
}

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
  return TWildcard(pattern).Matches(name);
}

}  // namespace dos
