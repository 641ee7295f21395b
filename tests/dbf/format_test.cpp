// The bytes the engine writes: empty catalogue, appended records, the header
// at close, and the descriptors of created fields.
#include "dbftest.h"

namespace dbftest {
namespace {

using FormatTest = DbfTest;

// Little-endian, lowest byte first. Only the top byte is cast before its shift: a byte of 0x80 or
// more shifted by 24 as a plain int would land in the sign bit.
uint32_t Le32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// The size is 32 bytes of header, nine descriptors of 32, the 0x0D terminator and the 0x1A end
// mark: 32 + 288 + 1 + 1 = 322.
TEST_F(FormatTest, EmptyCatalogueIsExactly322Bytes) {
  TDbfTable table;
  CreateCatalog(table, "CAT");
  EXPECT_EQ(table.RecordCount, 0);
  EXPECT_EQ(table.CurrentRecord, 1);
  EXPECT_TRUE(DbfEof);
  DbfClose(table);
  ASSERT_EQ(DbfResult, 0);

  Bytes expected(322, 0);
  // After the date from the fixture clock and a zero count come the header length 0x0141 = 321 and
  // the record length 0x00A2 = 162, which is 161 bytes of fields plus the deletion flag.
  const uint8_t header[] = {3, 94, 3, 5, 0, 0, 0, 0, 0x41, 0x01, 0xA2, 0x00};
  std::copy(std::begin(header), std::end(header), expected.begin());
  const struct {
    const char* name;
    uint8_t length;
  } fields[] = {{"NAME", 12}, {"DIR", 65},    {"VOLUME", 11}, {"BOX", 11},   {"SIZE", 8},
                {"RES", 9},   {"COLORS", 5}, {"TYPE", 10},   {"REMARK", 30}};
  size_t at = 32;
  for (const auto& field : fields) {
    std::copy(field.name, field.name + strlen(field.name), expected.begin() + static_cast<long>(at));
    expected[at + 11] = 'C';
    expected[at + 16] = field.length;
    at += 32;
  }
  expected[320] = 0x0D;
  expected[321] = 0x1A;
  EXPECT_EQ(ReadBytes("CAT.dbf"), expected);
}

// Offsets are counted without the deletion flag, so the first field is at 0 and DIR at 12, after
// NAME. The record length does count the flag: 131 + 30 + 1 = 162.
TEST_F(FormatTest, CreatedFieldOffsetsFollowTheLengths) {
  TDbfTable table;
  CreateCatalog(table, "CAT");
  const uint16_t offsets[] = {0, 12, 77, 88, 99, 107, 116, 121, 131};
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(table.Fields[i].Offset, offsets[i - 1]) << i;
  EXPECT_EQ(table.RecordLength, 162);
  // DataStart is one more than the header length of 321 stored in the file, where the first
  // record's flag has the zero-based offset 321.
  EXPECT_EQ(table.DataStart, 322);
  DbfClose(table);
}

// The record count reaches the header with the record, once it is complete;
// the date only at close.
TEST_F(FormatTest, AppendWritesRecordAndCountAtOnce) {
  TDbfTable table;
  CreateCatalog(table, "CAT");
  DbfAppendBlank(table);
  ASSERT_EQ(DbfResult, 0);
  // Until the flush the appended record is not in the file, which keeps its empty size.
  EXPECT_EQ(ReadBytes("CAT.dbf").size(), 322u);
  DbfFlush(table);
  ASSERT_EQ(DbfResult, 0);

  Bytes file = ReadBytes("CAT.dbf");
  // 322 + 162: the record starts at 321, over the old end mark, and a new mark follows it at 483.
  ASSERT_EQ(file.size(), 484u);
  EXPECT_EQ(Le32(file, 4), 1u);
  EXPECT_EQ(file[1], 94);
  EXPECT_EQ(file[3], 5);
  EXPECT_EQ(file[320], 0x0D);
  EXPECT_EQ(Bytes(file.begin() + 321, file.begin() + 483), Bytes(162, ' '));
  EXPECT_EQ(file[483], 0x1A);

  clock.SetDate(2000, 1, 2);
  DbfClose(table);
  ASSERT_EQ(DbfResult, 0);
  file = ReadBytes("CAT.dbf");
  ASSERT_EQ(file.size(), 484u);
  EXPECT_EQ(file[1], 100);
  EXPECT_EQ(file[2], 1);
  EXPECT_EQ(file[3], 2);
  EXPECT_EQ(Le32(file, 4), 1u);
  EXPECT_EQ(Le16(file, 8), 321);
  EXPECT_EQ(Le16(file, 10), 162);
}

TEST_F(FormatTest, YearIsStoredAsLow8BitsOfYearMinus1900) {
  const struct {
    int year;
    uint8_t stored;
  } cases[] = {{1980, 80}, {1999, 99}, {2000, 100}, {2024, 124}, {2155, 255}, {2156, 0}};
  // 2156 - 1900 = 256 no longer fits the byte and wraps to 0. Each turn creates Y again over the
  // file of the turn before.
  for (const auto& c : cases) {
    clock.SetDate(c.year, 12, 31);
    TDbfTable table;
    CreateCatalog(table, "Y");
    DbfClose(table);
    const Bytes file = ReadBytes("Y.dbf");
    EXPECT_EQ(file[1], c.stored) << c.year;
    EXPECT_EQ(file[2], 12);
    EXPECT_EQ(file[3], 31);
  }
}

// Both corrections show in the table's own field list after the create, and the sums use them: 8 +
// 1 puts PRICE at 9, and 1 + 8 + 1 + 7 + 4 gives a record of 21.
TEST_F(FormatTest, WriterCorrectsDateAndLogicalLengthsAndWritesDecimalsOnlyForNumeric) {
  TDbfTable table;
  table.FieldCount = 4;
  table.Fields[1] = {"TAKEN", 'D', 10, 3, 0};
  table.Fields[2] = {"OK", 'L', 5, 1, 0};
  table.Fields[3] = {"PRICE", 'N', 7, 2, 0};
  table.Fields[4] = {"CODE", 'C', 4, 3, 0};
  DbfCreate(table, "T");
  ASSERT_EQ(DbfResult, 0);
  EXPECT_EQ(table.Fields[1].Length, 8);
  EXPECT_EQ(table.Fields[2].Length, 1);
  EXPECT_EQ(table.Fields[3].Offset, 9);
  EXPECT_EQ(table.RecordLength, 21);
  DbfClose(table);

  const Bytes file = ReadBytes("T.dbf");
  ASSERT_EQ(file.size(), 4 * 32 + 33 + 1u);
  EXPECT_EQ(Le16(file, 8), 161);
  EXPECT_EQ(Le16(file, 10), 21);
  const struct {
    char type;
    uint8_t length, decimals;
  } descriptors[] = {{'D', 8, 0}, {'L', 1, 0}, {'N', 7, 2}, {'C', 4, 0}};
  for (size_t i = 0; i < 4; ++i) {
    const size_t at = 32 + 32 * i;
    EXPECT_EQ(file[at + 11], descriptors[i].type) << i;
    EXPECT_EQ(file[at + 16], descriptors[i].length) << i;
    EXPECT_EQ(file[at + 17], descriptors[i].decimals) << i;
  }
}

TEST_F(FormatTest, FullTenCharacterNameSurvivesCloseAndOpen) {
  TDbfTable table;
  table.FieldCount = 2;
  table.Fields[1] = {"ABCDEFGHIJ", 'C', 6, 0, 0};
  table.Fields[2] = {"K", 'C', 3, 0, 0};
  DbfCreate(table, "TEN");
  DbfAppendBlank(table);
  DbfSetField(table, "ABCDEFGHIJ", "value");
  DbfClose(table);
  const Bytes file = ReadBytes("TEN.dbf");
  EXPECT_EQ(std::string(file.begin() + 32, file.begin() + 42), "ABCDEFGHIJ");
  EXPECT_EQ(file[42], 0);

  DbfOpen(table, "TEN");
  ASSERT_EQ(DbfResult, 0);
  ASSERT_EQ(table.FieldCount, 2);
  EXPECT_EQ(table.Fields[1].Name, "ABCDEFGHIJ");
  EXPECT_EQ(DbfGetField(table, "ABCDEFGHIJ"), "value");
  // Longer names are cut to 10 characters before the lookup.
  EXPECT_EQ(DbfGetField(table, "ABCDEFGHIJKL"), "value");
  DbfClose(table);
}

// Reading, and marking deleted, are no changes: the header is not written.
TEST_F(FormatTest, ReadOrDeleteOnlyClosesWithoutHeaderWrite) {
  WriteCatalog("CAT", {"A.GIF", "B.GIF"});
  const Bytes before = ReadBytes("CAT.dbf");
  // The file carries the 1994 date, so a header written at either close below would show in the
  // date bytes.
  clock.SetDate(2011, 11, 11);

  TDbfTable table;
  DbfOpen(table, "CAT");
  for (int n = 1; n <= table.RecordCount; ++n) {
    DbfGoto(table, n);
    DbfIsDeleted(table);
    DbfGetField(table, CatalogField::Name);
  }
  DbfSkip(table);
  DbfClose(table);
  EXPECT_EQ(DbfResult, 0);
  EXPECT_EQ(ReadBytes("CAT.dbf"), before);

  DbfOpen(table, "CAT");
  DbfGoto(table, 2);
  DbfDelete(table);
  DbfClose(table);
  Bytes expected = before;
  // Record 2 starts one record length after the first, at 321 + 162 = 483; the deletion changes
  // that one byte in place.
  expected[321 + 162] = '*';
  EXPECT_EQ(ReadBytes("CAT.dbf"), expected);
}

}  // namespace
}  // namespace dbftest
