// The rules of the text files: one export line per record, and the line
// importer's comma counting and value taking.
#include <gtest/gtest.h>

#include "exchange/exchange.h"

namespace {

struct TSplitCase {
  const char* line;
  bool imported;
  TExchangeValues values;
};

TEST(TextRulesTest, SplitsLinesIntoNineValues) {
  const TSplitCase cases[] = {
      {"A.GIF,\\D,1,V,B,1x1,2,GIF,Bem", true, {"A.GIF", "\\D", "1", "V", "B", "1x1", "2", "GIF", "Bem"}},
      {",,,,,,,,", true, {}},  // 8 commas: an entry of blanks
      {"A.GIF,\\D,1,V,B,1x1,2,GIF", false, {}},  // 7 commas
      {"", false, {}},
      {"A.GIF,,,,,,,,", true, {"A.GIF"}},  // an empty remark
      // The ninth comma ends the remark; the rest is dropped.
      {"A,B,C,D,E,F,G,H,Rot, Gelb,Blau", true, {"A", "B", "C", "D", "E", "F", "G", "H", "Rot"}},
      // Blanks are kept on both sides.
      {"  A.GIF , \\D,,,,,,, Bem ", true, {"  A.GIF ", " \\D", "", "", "", "", "", "", " Bem "}},
      // Any byte but ',' is part of a value.
      {"\x81\x94\x01\t,,,,,,,,\xFF", true, {"\x81\x94\x01\t", "", "", "", "", "", "", "", "\xFF"}},
  };
  for (const TSplitCase& c : cases) {
    SCOPED_TRACE(c.line);
    TExchangeValues values;
    values.fill("stale");
    EXPECT_EQ(SplitImportLine(c.line, values), c.imported);
    if (c.imported) {
      EXPECT_EQ(values, c.values);
    }
  }
}

TEST(TextRulesTest, CountsCommasAndTakesValuesOffTheFront) {
  EXPECT_EQ(CountCommas(""), 0u);
  EXPECT_EQ(CountCommas(",a,,b,"), 4u);
  EXPECT_EQ(CountCommas(std::string(255, ',')), 255u);

  std::string_view line = "eins,,drei";
  EXPECT_EQ(TakeValue(line), "eins");
  EXPECT_EQ(line, ",drei");
  EXPECT_EQ(TakeValue(line), "");
  EXPECT_EQ(line, "drei");
  EXPECT_EQ(TakeValue(line), "drei");
  EXPECT_EQ(line, "");
  EXPECT_EQ(TakeValue(line), "");
}

}  // namespace
