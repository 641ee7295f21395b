// TDrawBuffer: one line of cells filled by a view before it writes it.
#include "tv/drawbuf.h"

#include "tv/keys.h"

namespace tv {

// Cells left of 0 are skipped but still count: indent -2 with count 5 fills cells 0 to 2. The
// right end is cut at kMaxWidth.
void TDrawBuffer::MoveChar(int indent, char ch, uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < kMaxWidth; ++i) {
    if (i < 0) continue;
    if (ch != 0) cells_[i].ch = static_cast<uint8_t>(ch);
    if (attr != 0) cells_[i].attr = attr;
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, uint8_t attr) {
  int written = 0;
  for (char c : text) {
    int i = indent + written;
    if (i >= kMaxWidth) break;
    if (i >= 0) {
      cells_[i].ch = static_cast<uint8_t>(c);
      if (attr != 0) cells_[i].attr = attr;
    }
    // Cells clipped on the left count too, since i is derived from written and would otherwise not
    // advance.
    ++written;
  }
  return written;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, uint8_t normal, uint8_t hot) {
  int written = 0;
  bool inHot = false;
  for (char c : text) {
    // A tilde flips the attribute and takes no cell: ~C~hdir writes 5 cells, with C in hot.
    if (c == '~') {
      inHot = !inHot;
      continue;
    }
    int i = indent + written;
    if (i >= kMaxWidth) break;
    if (i >= 0) {
      cells_[i].ch = static_cast<uint8_t>(c);
      uint8_t attr = inHot ? hot : normal;
      if (attr != 0) cells_[i].attr = attr;
    }
    ++written;
  }
  return written;
}

// Attributes are copied as they are; a 0 overwrites here instead of keeping the old one.
void TDrawBuffer::MoveBuf(int indent, const TScreenCell* cells, int count) {
  for (int k = 0; k < count; ++k) {
    int i = indent + k;
    if (i >= kMaxWidth) break;
    if (i >= 0) cells_[i] = cells[k];
  }
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < kMaxWidth) cells_[indent].attr = attr;
}

void TDrawBuffer::PutChar(int indent, char ch) {
  // The attribute stays, so DrawBox can set its mark in an icon already coloured.
  if (indent >= 0 && indent < kMaxWidth) cells_[indent].ch = static_cast<uint8_t>(ch);
}

int CStrLen(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (c != '~') ++n;
  return n;
}

char HotKey(std::string_view text) {
  size_t p = text.find('~');
  // No tilde, a first one at the very end, or an empty pair gives 0, which TCluster skips as no
  // hot letter.
  if (p == std::string_view::npos || p + 1 >= text.size() || text[p + 1] == '~') return 0;
  return UpperCp437(text[p + 1]);
}

}  // namespace tv
