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
  // The high byte comes first, so comparing bytes from the left also orders the numbers: 300
  // becomes 01 2C and sorts behind 32, which is 00 20. A name longer than 13 is not cut.
  std::string s = name;
  while (s.size() < 13) s += ' ';
  s += static_cast<char>(record >> 8);
  s += static_cast<char>(record & 0xFF);
  return s;
}

TEST(ControlsCollection, SortsByUnsignedBytesWithPrefixFirst) {
  TStringCollection c(10, 10, false);
  // The string with a zero byte needs its length given, or it would end at the zero and be a
  // second "a", which this collection refuses.
  for (std::string s : std::vector<std::string>{"b", "\x84rger", "ab", "a", "", "A", "a\x01", std::string("a\0", 2), "Z"})
    c.Insert(s);
  std::vector<std::string> want = {"", "A", "Z", "a", std::string("a\0", 2), "a\x01", "ab", "b", "\x84rger"};
  EXPECT_EQ(Items(c), want);
}

TEST(ControlsCollection, OrderMatchesAnIndependentByteSort) {
  // The fixed seed gives the same strings in every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<std::string> all;
  TStringCollection c(5, 5, true);
  for (int i = 0; i < 600; ++i) {
    std::string s(rng() % 6, '\0');
    // About a quarter of the characters lie in 0x80 to 0xFF, where signed and unsigned order
    // differ; the rest are only a, b or c, so that equal beginnings are frequent.
    for (char& ch : s) ch = static_cast<char>(rng() % 4 == 0 ? 0x80 + rng() % 128 : 'a' + rng() % 3);
    // An earlier item put in front makes that item a prefix of the new one, or its exact duplicate
    // when the random part is empty.
    if (i % 7 == 0 && !all.empty()) s = all[rng() % all.size()] + s;  // prefixes and duplicates
    all.push_back(s);
    c.Insert(s);
  }
  // The comparison casts to unsigned char because plain char may be signed, which would put 0x84
  // before 'a'.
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
  // The record bytes decide only after the padded names are equal. "AB" comes last whatever its
  // number, as its 'B' is compared with the blank that pads "A".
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
  // Starts at -1, so the checks below show that Search sets the index both when it finds the item
  // and when it does not.
  int index = -1;
  EXPECT_TRUE(dups.Search("X", index));
  EXPECT_EQ(index, 1);  // the first of the equal ones
  EXPECT_FALSE(dups.Search("Y", index));
  EXPECT_EQ(index, 3);  // where it would go
}

TEST(ControlsCollection, GrowsInStepsAndRefusesWhenItMayNot) {
  TStringCollection c(1000, 1000, true);
  EXPECT_EQ(c.Limit(), 1000);
  // Insert returns the item's position, or a negative number when it refuses. The 1001st item no
  // longer fits and raises the limit by one step, from 1000 to 2000.
  for (int i = 0; i < 1001; ++i) ASSERT_GE(c.Insert(std::to_string(i)), 0);
  EXPECT_EQ(c.Count(), 1001);
  EXPECT_EQ(c.Limit(), 2000);

  // A step of 0 means the collection cannot grow: the third item is refused by Insert and by
  // AtInsert, and the two already there stay as they were.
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
  // Only "F" is left here, so the list is in order again; "A" put at the front keeps it so, and
  // the sorted Insert can place "C" between them.
  c.AtInsert(0, "A");
  c.Insert("C");
  EXPECT_EQ(Items(c), (std::vector<std::string>{"A", "C", "F"}));
  c.FreeAll();
  EXPECT_EQ(c.Count(), 0);
  // Emptying the collection keeps its limit.
  EXPECT_EQ(c.Limit(), 10);
}

// Items put in and taken out anywhere, in any order, against a plain vector.
TEST(ControlsCollection, InsertsAndRemovesAnywhereAsAVectorDoes) {
  std::mt19937 rng(11);
  TCollection c(4, 4);
  std::vector<std::string> want;
  for (int step = 0; step < 5000; ++step) {
    // Two steps in three insert, so the list grows over the run while removals keep mixing in; an
    // empty list has to insert.
    if (want.empty() || rng() % 3 != 0) {
      // The index may equal the size, which appends.
      const int index = static_cast<int>(rng() % (want.size() + 1));
      const std::string item = std::to_string(step);
      ASSERT_TRUE(c.AtInsert(index, item));
      want.insert(want.begin() + index, item);
    } else {
      // Half of the removals take the front item, the others one from anywhere.
      const int index = rng() % 2 ? 0 : static_cast<int>(rng() % want.size());
      ASSERT_EQ(c.AtRemove(index), want[static_cast<size_t>(index)]);
      want.erase(want.begin() + index);
    }
    // Comparing the whole list at every step would be slow; the removals are checked one by one
    // anyway.
    if (step % 97 == 0) {
      ASSERT_EQ(Items(c), want) << "after step " << step;
    }
  }
  EXPECT_EQ(Items(c), want);
  c.FreeAll();
  EXPECT_EQ(c.Count(), 0);
  c.Insert("x");
  EXPECT_EQ(Items(c), (std::vector<std::string>{"x"}));
}

// Inserting many at once gives what inserting them one by one gives: in
// order or not, with or without duplicates, growing or of fixed size.
TEST(ControlsCollection, InsertAllIsInsertOneByOne) {
  struct TCase {
    const char* what;
    int limit, delta;
    bool duplicates, outOfOrder;
  };
  // The last case starts with four items and room for eight more, so each way of inserting must
  // stop at the same item when the limit of 12 is reached.
  const TCase cases[] = {
      {"in order, duplicates", 3, 3, true, false},
      {"in order, no duplicates", 3, 3, false, false},
      {"out of order", 3, 3, true, true},
      {"fixed size", 12, 0, true, false},
  };
  for (const TCase& k : cases) {
    std::mt19937 rng(5);
    TStringCollection bulk(k.limit, k.delta, k.duplicates), single(k.limit, k.delta, k.duplicates);
    for (const std::string s : {"M", "C", "T", "C"}) {
      bulk.Insert(s);
      single.Insert(s);
    }
    if (k.outOfOrder) {
      // The four items stand as C, C, M, T; "Z" in the second place gives C, Z, M, T, which is no
      // longer sorted.
      bulk.AtPut(1, "Z");
      single.AtPut(1, "Z");
    }
    for (int round = 0; round < 3; ++round) {
      std::vector<std::string> items;
      for (int i = 0; i < 20; ++i)
        items.push_back(Line(std::string(1, static_cast<char>('A' + rng() % 26)), rng() % 4));
      // "C" is in the collection from the start, so every round has at least one duplicate to
      // accept or refuse.
      items.push_back("C");
      for (const std::string& item : items) single.Insert(item);
      bulk.InsertAll(items);
      EXPECT_EQ(Items(bulk), Items(single)) << k.what << ", round " << round;
      // Equal limits show that the bulk insert grows in the same steps, not just to the size it
      // needs.
      EXPECT_EQ(bulk.Limit(), single.Limit()) << k.what;
    }
    // Later inserts do not make a disturbed collection count as ordered again.
    EXPECT_EQ(bulk.InOrder(), !k.outOfOrder) << k.what;
  }
}

}  // namespace
