// String collections: order by unsigned bytes with a prefix first, the
// duplicates switch, growth, and the unsorted operations the entry list uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tv/collection.h"

namespace {

using tv::TCollection;
using tv::TStringCollection;

std::vector<std::string> Items(const TCollection& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.Count(); ++i) out.push_back(c.At(i));
  return out;
}

// An entry line: the name padded to 13, then the record number's two bytes.
std::string Line(const std::string& name, unsigned record) {
  std::string s = name;
  while (s.size() < 13) s += ' ';
  s += static_cast<char>(record >> 8);
  s += static_cast<char>(record & 0xFF);
  return s;
}

TEST(ControlsCollection, SortsByUnsignedBytesWithPrefixFirst) {
  TStringCollection c(10, 10, false);
  for (std::string s : std::vector<std::string>{"b", "\x84rger", "ab", "a", "", "A", "a\x01", std::string("a\0", 2), "Z"})
    c.Insert(s);
  std::vector<std::string> want = {"", "A", "Z", "a", std::string("a\0", 2), "a\x01", "ab", "b", "\x84rger"};
  EXPECT_EQ(Items(c), want);
}

TEST(ControlsCollection, OrderMatchesAnIndependentByteSort) {
  std::mt19937 rng(7);
  std::vector<std::string> all;
  TStringCollection c(5, 5, true);
  for (int i = 0; i < 600; ++i) {
    std::string s(rng() % 6, '\0');
    for (char& ch : s) ch = static_cast<char>(rng() % 4 == 0 ? 0x80 + rng() % 128 : 'a' + rng() % 3);
    if (i % 7 == 0 && !all.empty()) s = all[rng() % all.size()] + s;  // prefixes and duplicates
    all.push_back(s);
    c.Insert(s);
  }
  std::sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  });
  EXPECT_EQ(Items(c), all);
}

TEST(ControlsCollection, EntryLinesOfOneNameSortByRecordNumber) {
  TStringCollection c(1000, 1000, true);
  c.Insert(Line("A", 300));
  c.Insert(Line("A", 32));   // low byte is a blank
  c.Insert(Line("A", 2));
  c.Insert(Line("AB", 1));
  ASSERT_EQ(c.Count(), 4);
  EXPECT_EQ(c.At(0), Line("A", 2));
  EXPECT_EQ(c.At(1), Line("A", 32));
  EXPECT_EQ(c.At(2), Line("A", 300));
  EXPECT_EQ(c.At(3), Line("AB", 1));
}

TEST(ControlsCollection, DuplicatesSwitch) {
  TStringCollection unique(20, 10, false);
  EXPECT_EQ(unique.Insert("C:\\FOTO.GIF"), 0);
  EXPECT_EQ(unique.Insert("C:\\FOTO.GIF"), -1);
  EXPECT_EQ(unique.Count(), 1);

  TStringCollection dups(20, 10, true);
  dups.Insert("X");
  dups.Insert("X");
  dups.Insert("W");
  EXPECT_EQ(Items(dups), (std::vector<std::string>{"W", "X", "X"}));
  int index = -1;
  EXPECT_TRUE(dups.Search("X", index));
  EXPECT_EQ(index, 1);  // the first of the equal ones
  EXPECT_FALSE(dups.Search("Y", index));
  EXPECT_EQ(index, 3);  // where it would go
}

TEST(ControlsCollection, GrowsInStepsAndRefusesWhenItMayNot) {
  TStringCollection c(1000, 1000, true);
  EXPECT_EQ(c.Limit(), 1000);
  for (int i = 0; i < 1001; ++i) ASSERT_GE(c.Insert(std::to_string(i)), 0);
  EXPECT_EQ(c.Count(), 1001);
  EXPECT_EQ(c.Limit(), 2000);

  TCollection fixed(2, 0);
  EXPECT_EQ(fixed.Insert("a"), 0);
  EXPECT_EQ(fixed.Insert("b"), 1);
  EXPECT_EQ(fixed.Insert("c"), -1);
  EXPECT_FALSE(fixed.AtInsert(0, "c"));
  EXPECT_EQ(Items(fixed), (std::vector<std::string>{"a", "b"}));
}

TEST(ControlsCollection, ReplaceRemoveAndFree) {
  TStringCollection c(10, 10, true);
  for (std::string s : {"B", "D", "F"}) c.Insert(s);
  c.AtPut(0, "Z");  // replaced in place, not re-sorted
  EXPECT_EQ(Items(c), (std::vector<std::string>{"Z", "D", "F"}));
  EXPECT_EQ(c.IndexOf("Z"), 0);  // found although out of order
  EXPECT_EQ(c.IndexOf("D"), 1);
  EXPECT_EQ(c.IndexOf("Q"), -1);
  EXPECT_EQ(c.AtRemove(1), "D");
  c.AtFree(0);
  EXPECT_EQ(Items(c), (std::vector<std::string>{"F"}));
  EXPECT_EQ(c.At(5), "");  // out of range reads as empty
  c.AtInsert(0, "A");
  c.Insert("C");
  EXPECT_EQ(Items(c), (std::vector<std::string>{"A", "C", "F"}));
  c.FreeAll();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.Limit(), 10);
}

}  // namespace
