// Whole numbers as dBASE writes them into N fields.
#include <gtest/gtest.h>

#include "dbf/numbertext.h"

namespace {

TEST(DbaseNumberText, RightAlignedAndNeverCut) {
  struct TCase {
    std::string_view value;
    uint8_t width;
    std::string_view text;
  };
  const TCase cases[] = {
      {"", 15, "              0"},   // unknown
      {"   ", 3, "  0"},             // unknown
      {"123", 5, "  123"},
      {"  42 ", 3, " 42"},            // as another reader wrote it
      {"99999", 5, "99999"},         // fills the field
      {"123456", 5, "    0"},        // does not fit: no other number made of it
      {"-5", 3, " -5"},
      {"12a", 4, "   0"},            // no number
      {"1.5", 4, "   0"},            // no whole number
      {"-", 2, " 0"},
      {"7", 1, "7"},
  };
  for (const TCase& c : cases) EXPECT_EQ(DbaseNumberText(c.value, c.width), c.text) << c.value;
}

}  // namespace
