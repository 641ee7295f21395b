// Small text rules the model needs: CP437 shown as UTF-8, numbers in columns,
// upper case as the program makes it, and text files read the way the
// program reads them (CR LF, LF or a lone CR end a line, Ctrl-Z ends the
// file, a line is cut at 255 bytes).
#pragma once
#include <string>
#include <vector>

#include "dos/cp437.h"

namespace proof {

inline std::string Utf8(const std::string& cp437) { return dos::Utf8FromCp437(cp437); }

inline std::string RightAligned(long long value, int width) {
  std::string text = std::to_string(value);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), ' ');
  return text;
}

inline std::string UpperAz(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

inline std::vector<std::string> TextFileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has begun
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1A') break;
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    open = true;
    if (line.size() < 255) line += c;
  }
  if (open) lines.push_back(line);
  return lines;
}

}  // namespace proof
