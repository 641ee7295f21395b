/*
 * Wraps the text afresh on each draw: a row takes the words that fit from where the row above
 * stopped, so SetText just stores the text and asks for a repaint.
 */
#include "tv/statictext.h"

namespace tv {

TStaticText::TStaticText(const TRect& bounds, std::string text)
    : TView(bounds), text_(std::move(text)) {}

void TStaticText::SetText(std::string text) {
  text_ = std::move(text);
  DrawView();
}

void TStaticText::Draw() {
  uint8_t color = Colors().staticText;
  const std::string s = GetText();
  const size_t len = s.size();
  const size_t width = static_cast<size_t>(size.x > 0 ? size.x : 0);
  size_t p = 0;
  bool center = false;
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    if (p < len) {
      if (s[p] == kCenterMark) {
        center = true;
        ++p;
      }
      // Take words while they fit; a line keeps the blanks it starts with.
      size_t start = p;
      // Trails p by one word, marking where the row can still end.
      size_t lastBreak = p;
      do {
        lastBreak = p;
        while (p < len && s[p] == ' ') ++p;
        while (p < len && s[p] != ' ' && s[p] != '\n') ++p;
      } while (p < len && p < start + width && s[p] != '\n');
      // Past the width, p goes back to the previous word's end, or cuts a word too long for a row.
      // "hello world" at width 8 reaches 11 and returns to 5.
      if (p > start + width) p = lastBreak > start ? lastBreak : start + width;
      size_t count = p - start;
      int x = center ? static_cast<int>((width - count) / 2) : 0;
      b.MoveStr(x, std::string_view(s).substr(start, count), color);
      while (p < len && s[p] == ' ') ++p;
      if (p < len && s[p] == '\n') {
        center = false;
        ++p;
      }
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

}  // namespace tv
