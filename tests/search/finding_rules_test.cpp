// The rules of the file search and of focusing a record's line by its name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dos/cp437.h"
#include "dos/dospath.h"
#include "entry/entryline.h"
#include "search/finding.h"
#include "tv/collection.h"

namespace {

// A sorted entry list of these names, record numbers 1, 2, ... in the order given.
std::unique_ptr<tv::TStringCollection> ListOf(const std::vector<std::string>& names) {
  auto list = std::make_unique<tv::TStringCollection>(10, 10, true);
  uint16_t record = 0;
  for (const std::string& name : names) list->Insert(MakeEntryLine(name, ++record));
  return list;
}

TEST(FindingRules, UpperCasingChangesOnlyAsciiLetters) {
  EXPECT_EQ(dos::UpperAscii("gif"), "GIF");
  EXPECT_EQ(dos::UpperAscii("Bär_1.pcx"_cp), "BäR_1.PCX"_cp);
  EXPECT_EQ(dos::UpperAscii(""), "");
}

TEST(FindingRules, FileSearchTakesTheFirstLineWhoseNameColumnHoldsTheText) {
  const auto list = ListOf({"TOMCAT.BMP", "CAT.GIF", "BAT.PCX", "A.GIF"});
  struct TCase {
    const char* text;
    int index;  // in list order: A.GIF, BAT.PCX, CAT.GIF, TOMCAT.BMP
  };
  for (const TCase& c : {TCase{"CAT", 2}, TCase{"GIF", 0}, TCase{"AT.", 1}, TCase{"TOMCAT.BMP", 3},
                         TCase{"", 0}, TCase{"gif", kNoLine}, TCase{"CAT.GIF ", 2},
                         TCase{"BMP ", 3}, TCase{"JPG", kNoLine}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FindNameColumn(*list, c.text), c.index);
  }
}

// The record characters are outside the name column: record 'A' * 256 + 'B'
// is not found by "AB", a blank record byte not by a trailing blank past 12.
TEST(FindingRules, FileSearchLooksOnlyAtTheNameColumn) {
  tv::TStringCollection list(10, 10, true);
  list.Insert(MakeEntryLine("X.GIF", 'A' * 256 + 'B'));
  list.Insert(MakeEntryLine("ABCDEFGH.GIF", 32));
  EXPECT_EQ(FindNameColumn(list, "AB"), 0);  // in ABCDEFGH.GIF's name
  EXPECT_EQ(FindNameColumn(list, "GIF "), 1);  // X.GIF padded
  EXPECT_EQ(FindNameColumn(list, "H.GIF "), kNoLine);  // the 13th character is not looked at
  EXPECT_EQ(FindNameColumn(list, "IF A"), kNoLine);
}

TEST(FindingRules, ANameFocusesTheFirstLineOfThatName) {
  tv::TStringCollection list(10, 10, true);
  list.Insert(MakeEntryLine("CAT.GIF", 7));
  list.Insert(MakeEntryLine("CAT.GIF", 3));
  list.Insert(MakeEntryLine("CAT.GIFX", 1));
  list.Insert(MakeEntryLine("ABCDEFGH.GIF", 2));
  list.Insert(MakeEntryLine("VERYLONGNAME.GIF", 9));  // a wider NAME field
  struct TCase {
    const char* name;
    int index;  // list: ABCDEFGH.GIF, CAT.GIF(3), CAT.GIF(7), CAT.GIFX, VERYLONGNAME.GIF
  };
  for (const TCase& c : {TCase{"CAT.GIF", 1}, TCase{"CAT.GIFX", 3}, TCase{"ABCDEFGH.GIF", 0},
                         TCase{"CAT", kNoLine}, TCase{"CAT.GI", kNoLine}, TCase{"DOG.GIF", kNoLine},
                         TCase{"VERYLONGNAME.GIF", 4}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindLineOfName(list, c.name), c.index);
  }
}

}  // namespace
