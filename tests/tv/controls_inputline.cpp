// Input lines: editing keys, the maximum length, select-all on focus,
// scrolling with the arrows at the ends, insert/overwrite and the data
// record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "controls_harness.h"
#include "dos/cp437.h"
#include "tv/datarec.h"
#include "tv/inputline.h"
#include "tv/keys.h"

namespace {

using tv::TInputLine;
using tvtest::Key;

void Send(TInputLine& line, tv::TEvent e) { line.HandleEvent(e); }

void Type(TInputLine& line, const std::string& cp437) {
  for (char ch : cp437) Send(line, tvtest::Char(ch));
}

// A line as it stands in a dialog that has just focused it.
void Focus(TInputLine& line) { line.SetState(tv::sfSelected, true); }

TEST(ControlsInputLine, TypingStopsAtTheMaximumLength) {
  TInputLine line(tv::TRect(20, 2, 34, 3), 12);
  Focus(line);
  Type(line, "FOTO_BILD_12345.GIF");
  EXPECT_EQ(line.data, "FOTO_BILD_12");
  EXPECT_EQ(line.curPos, 12);
  // Room again after a delete: the next key goes in at the cursor.
  Send(line, Key(tv::kbHome));
  Send(line, Key(tv::kbDel));
  Type(line, "XY");
  EXPECT_EQ(line.data, "XOTO_BILD_12");
}

// Ctrl+letter as the key decoder delivers it: the letter's scan code and
// its control character.
constexpr uint16_t kCtrlY = 0x1519, kCtrlS = 0x1F13, kCtrlD = 0x2004;

TEST(ControlsInputLine, EditingKeys) {
  struct TCase {
    const char* start;
    std::vector<uint16_t> keys;  // a key code, or a character below 0x100
    const char* result;
    int cursor;
  };
  const std::vector<TCase> cases = {
      {"abc", {tv::kbLeft, 'X'}, "abXc", 3},
      {"abc", {tv::kbHome, 'X'}, "Xabc", 1},
      {"abc", {tv::kbHome, tv::kbRight, tv::kbDel}, "ac", 1},
      {"abc", {tv::kbLeft, tv::kbBack}, "ac", 1},
      {"abc", {tv::kbHome, tv::kbBack, tv::kbLeft}, "abc", 0},
      {"abc", {tv::kbEnd, tv::kbDel}, "abc", 3},
      {"abc", {tv::kbHome, tv::kbIns, 'X', 'Y'}, "XYc", 2},           // overwrite
      {"abc", {tv::kbHome, tv::kbIns, tv::kbIns, 'X'}, "Xabc", 1},    // and back
      {"abc", {kCtrlY}, "", 0},
      {"abc", {kCtrlS, kCtrlS, kCtrlD, 'X'}, "abXc", 3},
      // Typed glyphs whose CP437 codes are those of Ctrl-Y, Ctrl-S, Ctrl-A,
      // Ctrl-H (↓ ‼ ☺ ◘) carry no scan code: they are text.
      {"abc", {0x19, 0x13, 0x01, 0x08}, "abc\x19\x13\x01\x08", 7},
  };
  for (const TCase& c : cases) {
    TInputLine line(tv::TRect(0, 0, 20, 1), 10);
    line.SetText(c.start);
    Focus(line);
    Send(line, Key(tv::kbEnd));  // clear the selection focusing made
    for (uint16_t k : c.keys) Send(line, k < 0x100 ? tvtest::Char(static_cast<char>(k)) : Key(k));
    EXPECT_EQ(line.data, c.result) << c.start;
    EXPECT_EQ(line.curPos, c.cursor) << c.start;
  }
}

TEST(ControlsInputLine, FocusSelectsAllAndTypingReplacesIt) {
  TInputLine line(tv::TRect(0, 0, 10, 1), 3);
  line.SetText("abc");
  EXPECT_EQ(line.selEnd, 0);
  Focus(line);
  EXPECT_EQ(line.selStart, 0);
  EXPECT_EQ(line.selEnd, 3);
  EXPECT_EQ(line.curPos, 3);
  // The selection is drawn in its own colour, the rest of the line not.
  tv::TScreenBuffer painted = tvtest::Paint(line);
  EXPECT_EQ(painted.At(1, 0).attr, line.Colors().inputSelected);
  EXPECT_EQ(painted.At(3, 0).attr, line.Colors().inputSelected);
  EXPECT_EQ(painted.At(4, 0).attr, line.Colors().inputNormal);
  // The line is full, but typing replaces the selection.
  Type(line, "x");
  EXPECT_EQ(line.data, "x");
  EXPECT_EQ(line.selEnd, 0);

  // Shift+arrows select; Backspace and Del remove a selection.
  line.SetText("abc");
  Focus(line);
  Send(line, Key(tv::kbEnd));
  Send(line, Key(tv::kbLeft, tv::kbShift));
  Send(line, Key(tv::kbLeft, tv::kbShift));
  EXPECT_EQ(line.selStart, 1);
  EXPECT_EQ(line.selEnd, 3);
  Send(line, Key(tv::kbBack));
  EXPECT_EQ(line.data, "a");

  // Losing the focus drops the selection and shows the start again.
  line.SetText("abc");
  Focus(line);
  line.SetState(tv::sfSelected, false);
  EXPECT_EQ(line.selEnd, 0);
  EXPECT_EQ(line.curPos, 0);
}

TEST(ControlsInputLine, ScrollsWithArrowsAtTheEnds) {
  TInputLine line(tv::TRect(0, 0, 6, 1), 20);  // four cells of text
  line.SetText("abcdefghij");
  Focus(line);  // cursor at the end
  EXPECT_EQ(line.firstPos, 6);
  EXPECT_EQ(tvtest::PaintedRow(line, 0), "◄ghij ");
  EXPECT_EQ(line.cursor.x, 5);
  Send(line, Key(tv::kbHome));
  EXPECT_EQ(line.firstPos, 0);
  EXPECT_EQ(tvtest::PaintedRow(line, 0), " abcd►");
  tv::TScreenBuffer painted = tvtest::Paint(line);
  EXPECT_EQ(painted.At(5, 0).attr, line.Colors().inputArrows);
  // The cursor may stand on the arrow cell, after the last letter shown.
  for (int i = 0; i < 5; ++i) Send(line, Key(tv::kbRight));
  EXPECT_EQ(line.firstPos, 1);
  EXPECT_EQ(tvtest::PaintedRow(line, 0), "◄bcde►");
  EXPECT_EQ(line.cursor.x, 5);
  // A line without the focus shows no left arrow but still the right one.
  line.SetState(tv::sfSelected, false);
  EXPECT_EQ(tvtest::PaintedRow(line, 0), " abcd►");
}

TEST(ControlsInputLine, DataRecordIsALengthPrefixedString) {
  TInputLine line(tv::TRect(0, 0, 10, 1), 8);
  EXPECT_EQ(line.DataSize(), sizeof(tv::TPString<8>));
  tv::TPString<8> in("12345678");
  line.SetData(&in);
  EXPECT_EQ(line.data, "12345678");
  Focus(line);
  Send(line, Key(tv::kbEnd));
  Send(line, Key(tv::kbBack));
  uint8_t out[9];
  std::memset(out, 0x55, sizeof out);  // GetData writes every byte
  line.GetData(out);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), 7), "1234567");
  EXPECT_EQ(out[8], 0);
  // A record longer than the line is cut, bytes of any value kept.
  uint8_t wide[10] = {9, 'A', 0, 0xFF, 'B', 'C', 'D', 'E', 'F', 'G'};
  line.SetData(wide);
  EXPECT_EQ(line.data, std::string("A\0\xFF" "BCDEF", 8));
}

TEST(ControlsInputLine, TypesCodePage437Letters) {
  TInputLine line(tv::TRect(0, 0, 12, 1), 10);
  Focus(line);
  Type(line, "Größe"_cp);
  EXPECT_EQ(line.data, "Größe"_cp);
  EXPECT_EQ(tvtest::PaintedRow(line, 0), " Größe      ");
}

}  // namespace
