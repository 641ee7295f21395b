// A line of cells that a view fills and then writes with WriteLine/WriteBuf.
#pragma once
#include <cstdint>
#include <string_view>

#include "tv/screen.h"

namespace tv {

class TDrawBuffer {
 public:
  static constexpr int kMaxWidth = 512;

  // Fills count cells from indent with ch (0: keep the character) and attr
  // (0: keep the attribute).
  void MoveChar(int indent, char ch, uint8_t attr, int count);
  // Writes text from indent with attr (0: keep); returns the cells written.
  int MoveStr(int indent, std::string_view text, uint8_t attr);
  // Writes text whose ~ pairs switch between normal and hot attribute;
  // returns the cells written (tildes not counted).
  int MoveCStr(int indent, std::string_view text, uint8_t normal, uint8_t hot);
  void MoveBuf(int indent, const TScreenCell* cells, int count);
  void PutAttribute(int indent, uint8_t attr);
  void PutChar(int indent, char ch);

  const TScreenCell* Data() const { return cells_; }
  TScreenCell& operator[](int i) { return cells_[i]; }

 private:
  TScreenCell cells_[kMaxWidth];
};

// Length of a text with ~ hot-letter marks, the tildes not counted.
int CStrLen(std::string_view text);
// The hot letter of a text with ~ marks, upper-cased, or 0.
char HotKey(std::string_view text);

}  // namespace tv
