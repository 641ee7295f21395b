// What the nine classic fields tell about the file facts of an extended
// catalogue, and the number text of an N field.
#include <gtest/gtest.h>

#include <string>

#include "dbf/numberfield.h"
#include "entry/extend.h"

namespace {

TEST(ClassicFacts, AreTakenOnlyFromValuesThatSayThem) {
  const struct {
    const char *size, *res, *colors;
    TClassicFacts facts;
  } cases[] = {
      {"4551", "320x200", "256", {4551, 320, 200, 8}},
      {"99999999", "9999x9999", "65536", {99999999, 9999, 9999, 16}},
      {"0", "1x1", "2", {0, 1, 1, 1}},
      {"007", "0640x0480", "16", {7, 640, 480, 4}},
      {"  662  ", " 320x200 ", " 2 ", {662, 320, 200, 1}},  // blanks around are padding
      {"", "", "", {}},
      // No all-digit SIZE: nothing for BYTES.
      {"12,5", "", "", {}},
      {"1.5MB", "", "", {}},
      {"-12", "", "", {}},
      {"1 2", "", "", {}},
      // RES must be digits "x" digits, both of them.
      {"", "320X200", "", {}},
      {"", "320x", "", {}},
      {"", "x200", "", {}},
      {"", "320x200x8", "", {}},
      {"", "320 x 200", "", {}},
      {"", "320", "", {}},
      // COLORS: powers of two only; 1 = 2^0 gives 0, which is nothing.
      {"", "", "1", {}},
      {"", "", "0", {}},
      {"", "", "3", {}},
      {"", "", "255", {}},
      {"", "", "16M", {}},
      {"", "", "4096", {0, 0, 0, 12}},
      // Too long for any field: nothing, never a number cut short.
      {"1234567890123456789", "", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.size) + "|" + c.res + "|" + c.colors);
    const TClassicFacts facts = ClassicFactsOf(c.size, c.res, c.colors);
    EXPECT_EQ(facts.Bytes, c.facts.Bytes);
    EXPECT_EQ(facts.Width, c.facts.Width);
    EXPECT_EQ(facts.Height, c.facts.Height);
    EXPECT_EQ(facts.Bits, c.facts.Bits);
  }
}

TEST(NumberFieldText, IsRightAlignedAndBlankPadded) {
  EXPECT_EQ(NumberFieldText(0, 1), "0");
  EXPECT_EQ(NumberFieldText(0, 3), "  0");
  EXPECT_EQ(NumberFieldText(4551, 15), "           4551");
  EXPECT_EQ(NumberFieldText(9999999999, 10), "9999999999");
  EXPECT_EQ(NumberFieldText(12345, 3), "12345");  // does not fit: unpadded
}

}  // namespace
