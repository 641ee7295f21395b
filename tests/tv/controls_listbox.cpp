// List viewer and list box on their own: the database window's two-column
// list (29 x 11, 15-cell columns with the separator), focus moves and
// scrolling, the scroll bar following the focus, SetRange, the data record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls_harness.h"
#include "tv/collection.h"
#include "tv/keys.h"
#include "tv/listbox.h"
#include "tv/scrollbar.h"

namespace {

using tvtest::Key;
using tvtest::Row;

// An entry line whose record bytes are the letters Q Q, so a test can see
// that they never reach the screen.
std::string Line(int n) {
  std::string name = "NAME" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".GIF";
  name.resize(13, ' ');
  return name + "QQ";
}

class ControlsEntryListBox : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 23; ++i) lines.Insert(Line(i));
    list.NewList(&lines);
    list.state |= tv::sfSelected | tv::sfActive;
  }
  void Press(uint16_t key) {
    tv::TEvent e = Key(key);
    list.HandleEvent(e);
  }

  tv::TStringCollection lines{1000, 1000, true};
  tv::TScrollBar bar{tv::TRect(34, 3, 35, 14)};
  tv::TListBox list{tv::TRect(5, 3, 34, 14), 2, &bar};
};

TEST_F(ControlsEntryListBox, TwoColumnsOfThirteenVisibleCharacters) {
  ASSERT_EQ(list.size.x, 29);
  tv::TScreenBuffer screen = tvtest::Paint(list);
  // Column one: items 0..10 from cell 1, the bar at cell 14; column two:
  // items 11..21 from cell 16 up to the list's last cell, 28.
  EXPECT_EQ(Row(screen, 0), " NAME00.GIF   │ NAME11.GIF   ");
  EXPECT_EQ(Row(screen, 10), " NAME10.GIF   │ NAME21.GIF   ");
  for (int y = 0; y < 11; ++y) EXPECT_EQ(Row(screen, y).find('Q'), std::string::npos);
  // Colours: the focused item, the others, the separator.
  const tv::TWindowColors& c = list.Colors();
  EXPECT_EQ(screen.At(0, 0).attr, c.listFocused);
  EXPECT_EQ(screen.At(13, 0).attr, c.listFocused);
  EXPECT_EQ(screen.At(14, 0).attr, c.listDivider);
  EXPECT_EQ(screen.At(16, 0).attr, c.listNormal);
  EXPECT_EQ(screen.At(1, 1).attr, c.listNormal);
  // A list without the focus shows its focused item in the selected colour.
  list.state &= static_cast<uint16_t>(~tv::sfSelected);
  EXPECT_EQ(tvtest::Paint(list).At(1, 0).attr, c.listSelected);
}

TEST_F(ControlsEntryListBox, LongNamesAreCutAndShortListsFillTheFirstColumn) {
  tv::TStringCollection two(10, 10, true);
  two.Insert("ABCDEFGHIJKLMNOP\x01\x2C");  // a wider NAME field
  two.Insert(Line(1));
  list.NewList(&two);
  tv::TScreenBuffer screen = tvtest::Paint(list);
  EXPECT_EQ(Row(screen, 0), " ABCDEFGHIJKLM│              ");
  EXPECT_EQ(Row(screen, 1), " NAME01.GIF   │              ");
  EXPECT_EQ(Row(screen, 2), "              │              ");
}

TEST_F(ControlsEntryListBox, KeysMoveTheFocusAndScrollByColumns) {
  struct TStep {
    uint16_t key;
    int focused, topItem;
  };
  const TStep steps[] = {
      {tv::kbDown, 1, 0},   {tv::kbRight, 12, 0},      {tv::kbEnd, 21, 0},
      {tv::kbDown, 22, 11}, {tv::kbUp, 21, 11},        {tv::kbLeft, 10, 0},
      {tv::kbPgDn, 22, 11}, {tv::kbCtrlPgUp, 0, 0},    {tv::kbCtrlPgDn, 22, 11},
      {tv::kbHome, 11, 11}, {tv::kbPgUp, 0, 0},        {tv::kbUp, 0, 0},
  };
  for (const TStep& s : steps) {
    Press(s.key);
    EXPECT_EQ(list.focused, s.focused) << s.key;
    EXPECT_EQ(list.topItem, s.topItem) << s.key;
    EXPECT_EQ(bar.value, list.focused);  // the bar's value is the focused item
  }
  Press(tv::kbCtrlPgDn);
  EXPECT_EQ(Row(tvtest::Paint(list), 0), " NAME11.GIF   │ NAME22.GIF   ");
}

TEST_F(ControlsEntryListBox, ScrollBarParameters) {
  EXPECT_EQ(bar.minVal, 0);
  EXPECT_EQ(bar.maxVal, 22);
  EXPECT_EQ(bar.pgStep, 22);  // one screen of both columns
  EXPECT_EQ(bar.arStep, 11);  // one column
}

TEST_F(ControlsEntryListBox, SetRangeKeepsTheFocusOnAnExistingLine) {
  Press(tv::kbCtrlPgDn);
  lines.AtFree(22);
  list.SetRange(lines.Count());
  EXPECT_EQ(list.focused, 21);  // the line that is now last
  EXPECT_EQ(bar.maxVal, 21);
  list.SetRange(3);
  EXPECT_EQ(list.focused, 2);
  EXPECT_EQ(list.topItem, 0);
  list.SetRange(0);
  EXPECT_EQ(list.focused, 0);
  EXPECT_EQ(Row(tvtest::Paint(list), 0), "              │              ");
  // A range ahead of the list (set before the line is added) draws nothing
  // that is not there.
  list.SetRange(40);
  EXPECT_NO_FATAL_FAILURE(tvtest::Paint(list));
}

TEST_F(ControlsEntryListBox, EnterIsLeftToTheOwnerWhenNobodyTakesTheItem) {
  tv::TEvent enter = Key(tv::kbEnter);
  list.HandleEvent(enter);
  EXPECT_EQ(enter.what, tv::evKeyDown);  // the dialog's default button gets it
  tv::TEvent other = Key(tv::kbF3);
  list.HandleEvent(other);
  EXPECT_EQ(other.what, tv::evKeyDown);
}

TEST_F(ControlsEntryListBox, DataRecord) {
  Press(tv::kbDown);
  Press(tv::kbDown);
  tv::TListBoxRec rec;
  ASSERT_EQ(list.DataSize(), sizeof rec);
  list.GetData(&rec);
  EXPECT_EQ(rec.items, &lines);
  EXPECT_EQ(rec.selection, 2);
  tv::TStringCollection other(10, 10);
  for (int i = 0; i < 5; ++i) other.Insert(Line(i));
  rec.items = &other;
  rec.selection = 4;
  list.SetData(&rec);
  EXPECT_EQ(list.List(), &other);
  EXPECT_EQ(list.range, 5);
  EXPECT_EQ(list.focused, 4);
  EXPECT_EQ(list.GetText(4, 6), "NAME04");
}

TEST(ControlsScrollBar, DrawsArrowsPageAreaAndThumb) {
  tv::TScrollBar v(tv::TRect(0, 0, 1, 11));
  auto column = [&](tv::TScrollBar& bar) {
    tv::TScreenBuffer s = tvtest::Paint(bar);
    std::string cp;
    for (int y = 0; y < s.Height(); ++y) cp += static_cast<char>(s.At(0, y).ch);
    return dos::Utf8FromCp437(cp);
  };
  EXPECT_EQ(column(v), "▲▓▓▓▓▓▓▓▓▓▼");  // nothing to scroll
  v.SetParams(0, 0, 22, 22, 11);
  EXPECT_EQ(column(v), "▲■▒▒▒▒▒▒▒▒▼");
  v.SetValue(11);
  EXPECT_EQ(column(v), "▲▒▒▒▒■▒▒▒▒▼");
  v.SetValue(99);
  EXPECT_EQ(v.value, 22);
  EXPECT_EQ(column(v), "▲▒▒▒▒▒▒▒▒■▼");
  v.SetRange(5, 2);  // the maximum is raised to the minimum
  EXPECT_EQ(v.minVal, 5);
  EXPECT_EQ(v.maxVal, 5);
  EXPECT_EQ(v.value, 5);

  tv::TScrollBar h(tv::TRect(0, 0, 8, 1));
  h.SetParams(3, 0, 3, 1, 1);
  EXPECT_EQ(tvtest::PaintedRow(h, 0), "◄▒▒▒▒▒■►");
  EXPECT_EQ(h.ScrollStep(tv::sbPageLeft), -1);
  EXPECT_EQ(h.ScrollStep(tv::sbRightArrow), 1);
}

}  // namespace
