/*
 * Checks the text line that stands for a catalogue record in a sorted list: the name padded with
 * blanks to 13 characters, then the record number as two raw bytes, high byte first. Code that
 * reads the name back has to cut those two bytes off before trimming, since either may be a blank.
 * The high byte first lets a plain byte comparison order equal names by record number.
 */
#include "entry/entryline.h"

#include <gtest/gtest.h>

#include <vector>

#include "dos/cp437.h"
#include "tv/collection.h"

TEST(EntryLine, CarriesTheRecordNumberInItsLastTwoCharacters) {
  struct Case { std::string name; uint16_t record; std::string line; };
  // 300 is 0x012C, stored as 01 2C. The 14-character name is longer than the padding and stays
  // whole, which moves the number along with the end.
  const std::vector<Case> cases = {
      {"A", 300, std::string("A") + std::string(12, ' ') + '\x01' + '\x2C'},
      {"FOTO.GIF", 32, std::string("FOTO.GIF") + std::string(5, ' ') + '\0' + ' '},
      {"ABCDEFGH.GIF", 1, std::string("ABCDEFGH.GIF ") + '\0' + '\x01'},
      {"", 65535, std::string(13, ' ') + '\xFF' + '\xFF'},
      {"LONGERTHAN13.X", 7, std::string("LONGERTHAN13.X") + '\0' + '\x07'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = MakeEntryLine(c.name, c.record);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(EntryLineRecord(line), c.record);
  }
}

TEST(EntryLine, NameRecoveryKeepsTheRecordWhoseLowByteIsBlank) {
  const std::string line = MakeEntryLine("FOTO.GIF", 32);
  EXPECT_EQ(EntryLineTrimmedName(line), "FOTO.GIF");
  EXPECT_EQ(EntryLineName12(line), "FOTO.GIF    ");
  // Both number bytes are blanks here, and the name is still empty.
  EXPECT_EQ(EntryLineTrimmedName(MakeEntryLine("", 0x2020)), "");
  EXPECT_EQ(EntryLineTrimmedName(MakeEntryLine("LONGERTHAN13.X", 32)), "LONGERTHAN13.X");
}

TEST(EntryLine, SortsByPaddedNameThenRecordNumberAsUnsignedBytes) {
  // The entry list's own collection: sorted, duplicates allowed.
  tv::TStringCollection list(1000, 1000, true);
  for (const std::string& line :
       {MakeEntryLine("B.GIF", 2), MakeEntryLine("A.GIF", 0x0180), MakeEntryLine("A.GIF", 0x0005),
        MakeEntryLine("ä.GIF"_cp, 1), MakeEntryLine("", 9), MakeEntryLine("A.GIF", 0x0005),
        MakeEntryLine("A.GIF", 0x0080)}) {
    EXPECT_GE(list.Insert(line), 0);
  }
  // Compared as signed chars, 0x80 would be -128 and put record 128 before record 5.
  ASSERT_EQ(list.Count(), 7);
  EXPECT_EQ(EntryLineRecord(list.At(0)), 9);  // blank name first
  EXPECT_EQ(EntryLineRecord(list.At(1)), 5);  // equal names by record number
  EXPECT_EQ(list.At(2), list.At(1));          // equal lines are both kept
  EXPECT_EQ(EntryLineRecord(list.At(3)), 0x80);  // low byte 0x80 after 0x05
  EXPECT_EQ(EntryLineRecord(list.At(4)), 0x180);
  EXPECT_EQ(EntryLineTrimmedName(list.At(5)), "B.GIF");
  EXPECT_EQ(EntryLineTrimmedName(list.At(6)), "ä.GIF"_cp);  // byte 0x84 after ASCII
}
