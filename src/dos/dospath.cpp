/*
 * Turns DOS path text into components in two steps, and joins components into a path again.
 * ParseDosPath splits the text and checks its form, leaving "." and ".." as ordinary parts;
 * NormaliseDosPath then resolves those against a current directory and gives each name a written
 * and an upper-cased form. No state is kept between calls.
 */
#include "dos/dospath.h"

#include "dos/errors.h"

namespace dos {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool AllDots(std::string_view text) {
  return !text.empty() && text.find_first_not_of('.') == std::string_view::npos;
}

// DOS ignores dots at the end of a name ("FOTO." is "FOTO").
std::string_view WithoutTrailingDots(std::string_view text) {
  // Text of dots alone stays whole; stripping it would leave an empty name.
  if (AllDots(text)) return text;
  while (!text.empty() && text.back() == '.') text.remove_suffix(1);
  return text;
}

void SetPart(std::string_view given, TPathPart& out) {
  out.given.assign(given);
  out.upper.assign(given);
  MakeUpperAscii(out.upper);
}

}  // namespace

bool NormalisePlainName(std::string_view name, TPathPart& out) {
  if (name.empty() || AllDots(name)) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || IsSeparator(c) || c == ':') return false;
  // out is first written here, after every check has passed, so a refused name leaves it
  // untouched.
  SetPart(WithoutTrailingDots(name), out);
  return true;
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

int ParseDosPath(std::string_view text, TDosPath& out) {
  out.drive = 0;
  out.absolute = out.trailingSeparator = false;
  out.parts.clear();
  size_t separators = 0;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) return dosPathNotFound;
    separators += IsSeparator(c);
  }
  size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    // A drive needs its colon at index 1: "AB:X" and ":X" fail, while "C:FOTO.GIF" goes on as a
    // relative path on C.
    if (colon != 1 || !IsAsciiLetter(text[0])) return dosPathNotFound;
    out.drive = UpperAsciiChar(text[0]);
    text.remove_prefix(2);
    if (text.find(':') != std::string_view::npos) return dosPathNotFound;
  }
  if (!text.empty() && IsSeparator(text.front())) {
    out.absolute = true;
    text.remove_prefix(1);
  }
  if (text.empty()) {
    out.trailingSeparator = out.absolute;
    return dosOk;
  }
  // n separators leave at most n + 1 parts, so the vector does not grow again in the loop.
  out.parts.reserve(separators + 1);
  size_t start = 0;
  while (true) {
    size_t end = start;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    if (end == start) {
      if (end == text.size()) {
        out.trailingSeparator = true;
        break;
      }
      return dosPathNotFound;  // "A\\B" or "\\A"
    }
    out.parts.emplace_back(text.substr(start, end - start));
    if (end == text.size()) break;
    start = end + 1;
    if (start == text.size()) {
      out.trailingSeparator = true;
      break;
    }
  }
  return dosOk;
}

int NormaliseDosPath(const TDosPath& path, const std::vector<std::string>& currentDir,
                     std::vector<TPathPart>& out) {
  out.clear();
  out.reserve((path.absolute ? 0 : currentDir.size()) + path.parts.size());
  // out works as a stack that starts with the current directory. With BILDER current, "..\FOTO."
  // pops BILDER and leaves the single part FOTO.
  if (!path.absolute)
    for (const std::string& part : currentDir) out.push_back({part, part});
  for (const std::string& part : path.parts) {
    if (part == ".") continue;
    if (part == "..") {
      // ".." at the root is an error, not a no-op; out then holds only what was gathered so far.
      if (out.empty()) return dosPathNotFound;
      out.pop_back();
      continue;
    }
    if (AllDots(part)) return dosPathNotFound;
    out.emplace_back();
    SetPart(WithoutTrailingDots(part), out.back());
  }
  return dosOk;
}

std::string WithDosSeparators(std::string_view typed) {
  std::string out(typed);
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

// In "C:\BILDER\FOTO.GIF" the last separator is at index 9, so the name starts at 10.
size_t DosNameStart(std::string_view path, std::string_view separators) {
  const size_t cut = path.find_last_of(separators);
  return cut == std::string_view::npos ? 0 : cut + 1;
}

std::string JoinDosPath(char drive, const std::vector<std::string>& parts) {
  std::string out;
  out += drive;
  out += ":\\";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '\\';
    out += parts[i];
  }
  return out;
}

}  // namespace dos
