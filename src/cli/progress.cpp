#include "cli/progress.h"

#include "dos/clock.h"
#include "dos/cp437.h"

namespace {

// The first width characters of UTF-8 text and how many there are.
std::string_view CutToCharacters(std::string_view text, size_t width, size_t& count) {
  count = 0;
  size_t i = 0;
  while (i < text.size() && count < width) {
    char32_t ch = 0;
    const size_t length = dos::DecodeUtf8(text, i, ch);
    i += length == 0 ? 1 : length;
    ++count;
  }
  return text.substr(0, i);
}

}  // namespace

TProgressLine::TProgressLine(TCliOutput& stream) : stream_(stream) {}

TProgressLine::~TProgressLine() { Clear(); }

void TProgressLine::Show(std::string_view text) {
  if (!stream_.IsTerminal()) return;
  const uint64_t now = dos::Clock().MonotonicMs();
  if (any_ && now - lastMs_ < IntervalMs) return;
  any_ = true;
  lastMs_ = now;
  size_t count = 0;
  const std::string shown = Shown(text);
  std::string line = "\r";
  line += CutToCharacters(shown, Width, count);
  // Blanks over what is left of the longer line before.
  if (count < shown_) line.append(shown_ - count, ' ');
  stream_.Write(line);
  shown_ = count;
}

void TProgressLine::Clear() {
  if (shown_ == 0) return;
  std::string blanks(1, '\r');
  blanks.append(shown_, ' ');
  blanks += '\r';
  stream_.Write(blanks);
  shown_ = 0;
}
