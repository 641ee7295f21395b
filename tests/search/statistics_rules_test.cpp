// The statistics rules: classes, size reading, the line layout, the walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "dos/cp437.h"
#include "pictures/statistics.h"
#include "search_fixture.h"

namespace searchtest {
namespace {

using enum TPictureClass;

// The match is on the first three characters from the very start, ignoring case: "Bitmap" and
// "BIT" both give Bmp, while "BMP" is Other because bitmaps are known by "BIT". "TARGA" begins
// with "TAR" and so is not Tga, a leading blank as in " GIF" spoils the match, and texts shorter
// than three letters are Other.
TEST(StatisticsRules, ClassesGoByTheFirstThreeLettersOfTheType) {
  struct TCase {
    const char* type;
    TPictureClass expected;
  };
  for (const TCase& c : {TCase{"GIF87a", Gif}, TCase{"GIF89a", Gif}, TCase{"gif89a", Gif},
                         TCase{"PCX 5", Pcx}, TCase{"pcx", Pcx}, TCase{"Bitmap", Bmp}, TCase{"BIT", Bmp},
                         TCase{"TGA", Tga}, TCase{"Tga", Tga}, TCase{"TARGA", Other}, TCase{"JPG", Other},
                         TCase{"", Other}, TCase{"GI", Other}, TCase{" GIF", Other}, TCase{"BMP", Other}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(PictureClassOf(c.type), c.expected);
  }
}

TEST(StatisticsRules, ASizeReadsAsAWholeNumberOrCountsZero) {
  struct TCase {
    const char* size;
    int64_t bytes;
  };
  // Leading blanks are allowed, but a sign, a decimal point, an inner blank or a trailing letter
  // makes the whole text count as 0; "12 34" is not read as 12. The largest size accepted is
  // 2147483647, and one more gives 0 instead of wrapping or being capped.
  for (const TCase& c : {TCase{"2048", 2048}, TCase{"   17", 17}, TCase{"0", 0}, TCase{"99999999", 99999999},
                         TCase{"", 0}, TCase{"   ", 0}, TCase{"12 34", 0}, TCase{"12x", 0},
                         TCase{"-5", 0}, TCase{"+5", 0}, TCase{"1.5", 0}, TCase{"2147483647", 2147483647},
                         TCase{"2147483648", 0}, TCase{"99999999999999999999999", 0}}) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(SizeBytes(c.size), c.bytes);
  }
}

TEST(StatisticsRules, BytesCountWhereSetAndSizeElsewhere) {
  struct TCase {
    const char* size;
    const char* bytes;
    int64_t counted;
  };
  // The bytes text wins only when it reads as a number above zero: 2049 replaces 2048, but a
  // padded 0 falls back to the size. Fifteen digits are still accepted, sixteen are not, so the
  // last large case counts 17.
  for (const TCase& c : {TCase{"2048", "", 2048}, TCase{"2048", "              0", 2048},
                         TCase{"2048", "           2049", 2049}, TCase{"", "     6000000000", 6000000000},
                         TCase{"", "999999999999999", 999999999999999}, TCase{"17", "1000000000000000", 17},
                         TCase{"17", "12 34", 17}, TCase{"17", "-5", 17}, TCase{"", "", 0}}) {
    SCOPED_TRACE(std::string(c.size) + "/" + c.bytes);
    EXPECT_EQ(EntryBytes(c.size, c.bytes), c.counted);
  }
}

TEST(StatisticsRules, LinesAreRightAlignedAndWideNumbersLengthenThem) {
  const std::string label = " kB  GIF-Bilder      in ";
  struct TCase {
    int32_t count;
    int64_t bytes;
    const char* line;
  };
  // Kilobytes are bytes divided by 1024 with the remainder dropped: 3048 gives 2, and 1023 gives
  // 0. The LL factors keep the products in 64 bits; 32767 * 99999999 is 3276699967233, which gives
  // 3199902311.
  for (const TCase& c : {
           TCase{2, 3048, "     2 kB  GIF-Bilder      in    2 Dateien"},
           TCase{0, 0, "     0 kB  GIF-Bilder      in    0 Dateien"},
           TCase{1, 1023, "     0 kB  GIF-Bilder      in    1 Dateien"},
           TCase{9999, 999999LL * 1024 + 1023, "999999 kB  GIF-Bilder      in 9999 Dateien"},
           TCase{10000, 1000000LL * 1024, "1000000 kB  GIF-Bilder      in 10000 Dateien"},
           TCase{32767, 32767LL * 99999999, "3199902311 kB  GIF-Bilder      in 32767 Dateien"},
       }) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(StatisticsLine({c.count, c.bytes}, label), c.line);
  }
  // Six places for the kilobytes, 24 for the label, four for the count and eight for " Dateien"
  // make 42, the length the two rules between the lines also have.
  EXPECT_EQ(StatisticsLine({}, label).size(), 42u);
}

TEST(StatisticsRules, TheTotalDropsItsOwnRemainder) {
  TStatistics statistics;
  // Each class holds 1023 bytes and shows 0 kB, yet the total is taken from the summed bytes: 5 *
  // 1023 = 5115, which is 4 kB. Adding up the shown lines would give 0.
  for (const char* type : {"GIF89a", "PCX 5", "Bitmap", "TGA", "JPG"}) statistics.Add(type, "1023");
  const auto texts = StatisticsTexts(statistics);
  EXPECT_EQ(texts[0], "     0 kB  GIF-Bilder      in    1 Dateien");
  EXPECT_EQ(texts[1], "     0 kB  PCX-Bilder      in    1 Dateien");
  EXPECT_EQ(texts[2], "     0 kB  BMP-Bilder      in    1 Dateien");
  EXPECT_EQ(texts[3], "     0 kB  TGA-Bilder      in    1 Dateien");
  EXPECT_EQ(texts[4], "     0 kB  Sonstige Bilder in    1 Dateien");
  EXPECT_EQ(texts[5], std::string(42, static_cast<char>(196)));
  EXPECT_EQ(texts[6], "     4 kB  Bilder gesamt   in    5 Dateien");
  EXPECT_EQ(texts[7], std::string(42, static_cast<char>(205)));
  EXPECT_EQ(dos::Utf8FromCp437(texts[5].substr(0, 1)), "─");
  EXPECT_EQ(dos::Utf8FromCp437(texts[7].substr(0, 1)), "═");
}

// Through the engine on a file written byte by byte: deleted records are
// left out.
class StatisticsWalk : public SearchTest {};

TEST_F(StatisticsWalk, CountsLiveRecordsOfTheTable) {
  const std::vector<TEntry> entries = {
      {"A.GIF", "GIF89a", "2048"},   {"B.GIF", "gif87a", "1000"},   {"C.GIF", "GIF89a", "5000", "", true},
      {"D.BMP", "Bitmap", "12 34"},  {"E.TGA", "TGA", ""},          {"F.TGA", "TARGA", "4096"},
      {"G.JPG", "JPG", "   100"},    {"H", "", "924"},              {"I.PCX", "PCX 5", "99999999"},
  };
  WriteFile("KAT.DBF", EntriesImage(entries));
  TDbfTable table;
  DbfOpen(table, "C:\\KAT.DBF");
  ASSERT_EQ(DbfResult, dbfOk);
  // The record count includes the deleted C.GIF, whereas the total line below counts only 8.
  ASSERT_EQ(table.RecordCount, 9);
  const auto texts = StatisticsTexts(CountStatistics(table));
  DbfClose(table);
  EXPECT_EQ(texts[0], "     2 kB  GIF-Bilder      in    2 Dateien");
  EXPECT_EQ(texts[1], " 97656 kB  PCX-Bilder      in    1 Dateien");
  EXPECT_EQ(texts[2], "     0 kB  BMP-Bilder      in    1 Dateien");
  EXPECT_EQ(texts[3], "     0 kB  TGA-Bilder      in    1 Dateien");
  EXPECT_EQ(texts[4], "     5 kB  Sonstige Bilder in    3 Dateien");
  // The live bytes are 3048 + 99999999 + 5120 = 100008167, or 97664 kB; the shown class lines add
  // up to only 97663.
  EXPECT_EQ(texts[6], " 97664 kB  Bilder gesamt   in    8 Dateien");
}

}  // namespace
}  // namespace searchtest
