// Check boxes and radio buttons: their look, keys, hot letters and the
// uint16_t data record.
#include <gtest/gtest.h>

#include <cstdint>

#include "controls_harness.h"
#include "tv/checkboxes.h"
#include "tv/keys.h"
#include "tv/radiobuttons.h"

namespace {

using tvtest::Key;
using tvtest::PaintedRow;

void Send(tv::TCluster& c, tv::TEvent e) { c.HandleEvent(e); }

void Focus(tv::TCluster& c) { c.state |= tv::sfSelected | tv::sfFocused | tv::sfActive; }

uint16_t Data(tv::TCluster& c) {
  uint16_t v = 0xFFFF;
  c.GetData(&v);
  return v;
}

TEST(ControlsCluster, CheckBoxesToggleTheirBits) {
  tv::TCheckBoxes boxes(tv::TRect(0, 0, 20, 3), {"~E~ins", "~Z~wei", "~D~rei"});
  ASSERT_EQ(boxes.DataSize(), sizeof(uint16_t));
  uint16_t in = 0b010;
  boxes.SetData(&in);
  EXPECT_EQ(PaintedRow(boxes, 0), " [ ] Eins           ");
  EXPECT_EQ(PaintedRow(boxes, 1), " [X] Zwei           ");
  Focus(boxes);
  Send(boxes, Key(tv::kbSpace));  // the cursor is on the first
  EXPECT_EQ(Data(boxes), 0b011);
  Send(boxes, Key(tv::kbDown));
  Send(boxes, Key(tv::kbDown));
  Send(boxes, Key(tv::kbSpace));
  EXPECT_EQ(Data(boxes), 0b111);
  Send(boxes, Key(tv::kbDown));  // wraps to the first
  EXPECT_EQ(boxes.sel, 0);
  Send(boxes, Key(tv::kbAltZ));  // hot letter: moves there and toggles
  EXPECT_EQ(boxes.sel, 1);
  EXPECT_EQ(Data(boxes), 0b101);
  // The item with the cursor is drawn in the selected colour, its hot
  // letter in the hot colour.
  tv::TScreenBuffer s = tvtest::Paint(boxes);
  EXPECT_EQ(s.At(6, 1).attr, boxes.Colors().clusterSelected);
  EXPECT_EQ(s.At(5, 1).attr, boxes.Colors().clusterHot);
  EXPECT_EQ(s.At(6, 0).attr, boxes.Colors().clusterNormal);
  EXPECT_EQ(boxes.cursor, (tv::TPoint{2, 1}));
}

TEST(ControlsCluster, SingleBlankBoxOfTheScanDialog) {
  tv::TCheckBoxes box(tv::TRect(29, 6, 34, 7), {" "});
  uint16_t one = 1;
  box.SetData(&one);
  EXPECT_EQ(PaintedRow(box, 0), " [X] ");
  Focus(box);
  Send(box, Key(tv::kbSpace));
  EXPECT_EQ(Data(box), 0);
  EXPECT_EQ(PaintedRow(box, 0), " [ ] ");
}

TEST(ControlsCluster, RadioButtonsChooseOneByIndex) {
  tv::TRadioButtons radio(tv::TRect(9, 5, 25, 8), {"~D~atei", "D~r~ucker", "~B~ildschirm"});
  uint16_t two = 2;
  radio.SetData(&two);
  EXPECT_EQ(radio.sel, 2);
  EXPECT_EQ(PaintedRow(radio, 0), " ( ) Datei      ");
  EXPECT_EQ(PaintedRow(radio, 2), " (•) Bildschirm ");
  Focus(radio);
  Send(radio, Key(tv::kbUp));  // moving chooses
  EXPECT_EQ(Data(radio), 1);
  Send(radio, Key(tv::kbDown));
  Send(radio, Key(tv::kbDown));
  EXPECT_EQ(Data(radio), 0);
  Send(radio, tvtest::Char('r'));  // the bare hot letter while focused
  EXPECT_EQ(Data(radio), 1);
  EXPECT_EQ(PaintedRow(radio, 1), " (•) Drucker    ");
}

TEST(ControlsCluster, ColumnsWhenThereAreMoreItemsThanRows) {
  tv::TRadioButtons radio(tv::TRect(0, 0, 30, 2), {"~A~", "~B~", "~C~ccc", "~D~"});
  // The second column starts after the widest text of the first.
  EXPECT_EQ(PaintedRow(radio, 0), " (•) A  ( ) Cccc              ");
  EXPECT_EQ(PaintedRow(radio, 1), " ( ) B  ( ) D                 ");
  Focus(radio);
  Send(radio, Key(tv::kbRight));
  EXPECT_EQ(radio.sel, 2);
  Send(radio, Key(tv::kbRight));  // back to the first column, next row
  EXPECT_EQ(radio.sel, 1);
}

}  // namespace
