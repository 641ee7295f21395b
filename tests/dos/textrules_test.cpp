// The small text rules: where a path's name begins under either set of
// separators, blanks taken off as each caller needs, and the a-z case rule
// comparing two mixed texts.
#include <gtest/gtest.h>

#include <string>

#include "dos/dospath.h"
#include "dos/textrules.h"

namespace dos {
namespace {

TEST(TextRules, NameStartsAfterTheLastSeparatorOfItsSet) {
  struct Case {
    const char* path;
    size_t typed, written;
  };
  const Case cases[] = {
      {"A:\\FOTOS\\SONNE.GIF", 9, 9}, {"A:SONNE.GIF", 2, 2}, {"C:\\", 3, 3},
      {"bilder/urlaub/a.gif", 14, 0}, {"A:\\X/Y.GIF", 5, 3}, {"SONNE.GIF", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosNameStart(c.path), c.typed) << c.path;
    EXPECT_EQ(DosNameStart(c.path, kWrittenSeparators), c.written) << c.path;
  }
}

TEST(TextRules, BlanksGoFromTheFrontTheEndOrBoth) {
  struct Case {
    std::string text, leading, trailing, around, aroundWithTabs;
  };
  const std::string padded = std::string(17, ' ') + "x y" + std::string(9, ' ');
  const Case cases[] = {
      {"  a b  ", "a b  ", "  a b", "a b", "a b"},
      {padded, "x y" + std::string(9, ' '), std::string(17, ' ') + "x y", "x y", "x y"},
      {std::string(16, ' '), "", "", "", ""},
      {"\t x\t ", "\t x\t ", "\t x\t", "\t x\t", "x"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithoutLeadingBlanks(c.text), c.leading) << '"' << c.text << '"';
    EXPECT_EQ(WithoutTrailingBlanks(c.text), c.trailing) << '"' << c.text << '"';
    EXPECT_EQ(WithoutBlanksAround(c.text), c.around) << '"' << c.text << '"';
    EXPECT_EQ(WithoutBlanksOrTabsAround(c.text), c.aroundWithTabs) << '"' << c.text << '"';
  }
}

TEST(TextRules, CaseBlindComparisonFoldsOnlyAsciiLetters) {
  EXPECT_TRUE(EqualsIgnoringAsciiCase("PgDn", "pgdn"));
  EXPECT_TRUE(EqualsIgnoringAsciiCase("Ctrl-[", "CTRL-["));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("\x84", "\x8E"));  // ä and Ä stay apart
  EXPECT_FALSE(EqualsIgnoringAsciiCase("@", "`"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("Tab", "Tabs"));
}

}  // namespace
}  // namespace dos
