// Record positioning, field values, deletion and two open handles.
#include "dbftest.h"

namespace dbftest {
namespace {

using RecordsTest = DbfTest;

TEST_F(RecordsTest, EmptyTableOpensWithRecordOneAndEof) {
  WriteCatalog("CAT", {});
  TDbfTable table;
  // Set to the opposite beforehand, so that the true expected below can only come from DbfOpen.
  DbfEof = false;
  DbfOpen(table, "CAT");
  ASSERT_EQ(DbfResult, 0);
  EXPECT_EQ(table.FieldCount, 9);
  EXPECT_EQ(table.RecordCount, 0);
  // The current record is 1 although the table holds none. DbfEof tells the two cases apart, and
  // the field and flag reads below answer as for a blank live record.
  EXPECT_EQ(table.CurrentRecord, 1);
  EXPECT_TRUE(DbfEof);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "");
  EXPECT_FALSE(DbfIsDeleted(table));
  DbfClose(table);
}

// A table opened while another handle held it, and locked once that one let
// go, counts what the other wrote: the next record goes behind them.
TEST_F(RecordsTest, TheLockReadsTheTableAsTheLastHolderLeftIt) {
  WriteCatalog("CAT", {"A.GIF"});
  TDbfTable first, second;
  DbfOpen(first, "CAT");
  DbfLock(first);
  ASSERT_EQ(DbfResult, 0);
  DbfOpen(second, "CAT");
  // The second handle takes its count at open, before the first one appends, so its 1 is out of
  // date by the time it gets the lock.
  ASSERT_EQ(second.RecordCount, 1);
  DbfAppendBlank(first);
  DbfSetField(first, CatalogField::Name, "B.GIF");
  // Closing writes the pending B.GIF and gives up the lock, which the second handle needs for its
  // DbfLock to succeed.
  DbfClose(first);
  DbfLock(second);
  ASSERT_EQ(DbfResult, 0);
  // DbfLock brings the count from 1 to 2 but leaves the handle on its record. With the old count
  // the next append would land on record 2 and overwrite B.GIF.
  EXPECT_EQ(second.RecordCount, 2);
  EXPECT_EQ(second.CurrentRecord, 1);
  EXPECT_EQ(DbfGetField(second, CatalogField::Name), "A.GIF");
  DbfAppendBlank(second);
  DbfSetField(second, CatalogField::Name, "C.GIF");
  DbfClose(second);
  DbfOpen(first, "CAT");
  ASSERT_EQ(first.RecordCount, 3);
  for (int n = 1; n <= 3; ++n) {
    DbfGoto(first, n);
    // The names follow the record number: n = 2 gives 'A' + 1, so B.GIF. This shows that neither
    // handle's append replaced the other's.
    EXPECT_EQ(DbfGetField(first, CatalogField::Name), std::string(1, static_cast<char>('A' + n - 1)) + ".GIF");
  }
  DbfClose(first);
}

TEST_F(RecordsTest, OpenReadsRecordOne) {
  WriteCatalog("CAT", {"A.GIF", "B.GIF"});
  TDbfTable table;
  DbfEof = true;
  DbfOpen(table, "CAT");
  EXPECT_FALSE(DbfEof);
  EXPECT_EQ(table.CurrentRecord, 1);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "A.GIF");
  EXPECT_EQ(DbfGetField(table, CatalogField::Dir), "\\PICS\\A.GIF");
  DbfClose(table);
}

TEST_F(RecordsTest, GotoOutsideTheTableKeepsTheCurrentRecord) {
  WriteCatalog("CAT", {"A.GIF", "B.GIF", "C.GIF"});
  TDbfTable table;
  DbfOpen(table, "CAT");
  DbfGoto(table, 2);
  ASSERT_EQ(DbfResult, 0);
  // The numbers just before and just behind the three records, and a negative one. Each is refused
  // with -1, and the record buffer still belongs to record 2.
  for (int n : {0, 4, -1}) {
    DbfGoto(table, n);
    EXPECT_EQ(DbfResult, -1) << n;
    EXPECT_EQ(table.CurrentRecord, 2) << n;
    EXPECT_EQ(DbfGetField(table, CatalogField::Name), "B.GIF") << n;
  }
  DbfClose(table);
}

TEST_F(RecordsTest, SkipWalksForwardAndStopsAtTheLastRecord) {
  WriteCatalog("CAT", {"A.GIF", "B.GIF", "C.GIF"});
  TDbfTable table;
  DbfOpen(table, "CAT");
  DbfSkip(table);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "B.GIF");
  DbfSkip(table);
  EXPECT_EQ(table.CurrentRecord, 3);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "C.GIF");
  // Standing on the last record is not yet the end: DbfEof turns true only with the skip that
  // finds no further record. Unlike a DbfGoto out of range, that skip leaves DbfResult at 0.
  EXPECT_FALSE(DbfEof);
  DbfSkip(table);
  EXPECT_TRUE(DbfEof);
  EXPECT_EQ(DbfResult, 0);
  EXPECT_EQ(table.CurrentRecord, 3);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "C.GIF");
  DbfClose(table);
}

TEST_F(RecordsTest, SetFieldRightAfterCreateHasNoRecordToWriteInto) {
  TDbfTable table;
  CreateCatalog(table, "CAT");
  DbfSetField(table, CatalogField::Name, "X.GIF");
  // -3 stands for a missing record, where an unknown field name gives -2.
  EXPECT_EQ(DbfResult, -3);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "");
  DbfClose(table);
  // 32 bytes of header, 9 descriptors of 32, a terminator and the end mark make 322, so the
  // refused value added nothing to the file.
  EXPECT_EQ(ReadBytes("CAT.dbf").size(), 322u);
}

TEST_F(RecordsTest, AppendedRecordIsCurrentAndBlank) {
  TDbfTable table;
  CreateCatalog(table, "CAT");
  DbfAppendBlank(table);
  DbfSetField(table, CatalogField::Name, "A.GIF");
  DbfGoto(table, 1);
  // Makes sure the record buffer holds a value before the second append; otherwise the blank
  // fields expected below would prove little.
  ASSERT_EQ(DbfGetField(table, CatalogField::Name), "A.GIF");
  DbfAppendBlank(table);
  EXPECT_EQ(table.RecordCount, 2);
  EXPECT_EQ(table.CurrentRecord, table.RecordCount);
  for (const TCatalogFieldDef& field : CatalogSchema) EXPECT_EQ(DbfGetField(table, field.Name), "");
  EXPECT_FALSE(DbfIsDeleted(table));
  DbfClose(table);
}

// Values are stored left-aligned, cut or blank-padded to the field length,
// and read back without trailing blanks; leading blanks and bytes beyond
// ASCII stay.
TEST_F(RecordsTest, SetFieldStoresTheFieldsBytesAndGetFieldTrimsTrailingBlanks) {
  const struct {
    std::string value;
    std::string stored;  // the 5 bytes of COLORS
    std::string read;
  } cases[] = {
      {"256", "256  ", "256"},
      {"1234567", "12345", "12345"},
      {"", "     ", ""},
      {"  42", "  42 ", "  42"},
      {"a b", "a b  ", "a b"},
      {"\x84\x94\x81\xE1", "\x84\x94\x81\xE1 ", "\x84\x94\x81\xE1"},
      {"\t\x01", "\t\x01   ", "\t\x01"},
  };
  for (const auto& c : cases) {
    TDbfTable table;
    CreateCatalog(table, "CAT");
    DbfAppendBlank(table);
    DbfSetField(table, CatalogField::Colors, c.value);
    ASSERT_EQ(DbfResult, 0);
    // The bytes are read from the host file while the table is still open, so the record has to be
    // written out first.
    DbfFlush(table);
    const Bytes file = ReadBytes("CAT.dbf");
    // Record 1 starts at 321 with its deletion flag, so its fields start at 322, and COLORS takes
    // bytes 116 to 120 of them.
    EXPECT_EQ(std::string(file.begin() + 322 + 116, file.begin() + 322 + 121), c.stored) << c.value;
    // The fields on both sides must stay blank: of "1234567" the "67" is dropped, not spilled into
    // the next field.
    EXPECT_EQ(std::string(file.begin() + 322 + 108, file.begin() + 322 + 116), std::string(8, ' '));
    EXPECT_EQ(std::string(file.begin() + 322 + 121, file.begin() + 322 + 131), std::string(10, ' '));
    DbfGoto(table, 1);
    EXPECT_EQ(DbfGetField(table, CatalogField::Colors), c.read) << c.value;
    DbfClose(table);
  }
}

TEST_F(RecordsTest, FieldNamesAreComparedExactly) {
  WriteCatalog("CAT", {"A.GIF"});
  const Bytes before = ReadBytes("CAT.dbf");
  TDbfTable table;
  DbfOpen(table, "CAT");
  // Another letter case, a mere beginning, a trailing blank and an empty name: none of them may
  // match NAME.
  for (const char* name : {"name", "NAM", "NAME ", ""}) {
    EXPECT_EQ(DbfGetField(table, name), "") << name;
    EXPECT_EQ(DbfResult, -2) << name;
    DbfSetField(table, name, "X");
    EXPECT_EQ(DbfResult, -2) << name;
  }
  EXPECT_EQ(DbfGetField(table, "NAME"), "A.GIF");
  // A lookup by name leaves the field's number in DbfFieldIndex, shared by all tables and counted
  // from 1. A later lookup replaces it, so a caller that needs it keeps a copy.
  EXPECT_EQ(DbfFieldIndex, 1);
  DbfFindField(table, "REMARK");
  EXPECT_EQ(DbfFieldIndex, 9);
  DbfClose(table);
  EXPECT_EQ(ReadBytes("CAT.dbf"), before);
}

// By number, every field is reached, also the second of two with one name
// (a table of other making), and only fields that are there.
TEST_F(RecordsTest, FieldsByNumberReachRepeatedNames) {
  TDbfTable table;
  // The fields are laid out by hand instead of by SetCatalogSchema. Entries of Fields count from
  // 1.
  table.FieldCount = 2;
  table.Fields[1] = {"A", 'C', 3, 0, 0};
  table.Fields[2] = {"A", 'C', 4, 0, 0};
  DbfCreate(table, "TWIN.DBF");
  DbfAppendBlank(table);
  DbfSetField(table, "A", "eins");
  DbfClose(table);
  Bytes bytes = ReadBytes("TWIN.DBF");
  // 96 + 1 + 1 + 3 = 101, the first byte of the second field. It is filled in the file itself
  // because a write by name reaches only the first "A", where "eins" was cut to "ein".
  const size_t second = 32 * 3 + 1 + 1 + 3;  // header, descriptors, terminator, flag, field 1
  std::copy_n("zwei", 4, bytes.begin() + second);
  WriteBytes("TWIN.DBF", bytes);
  DbfOpenReadOnly(table, "TWIN.DBF");
  EXPECT_EQ(DbfFieldTextAt(table, 1), "ein");
  EXPECT_EQ(DbfFieldTextAt(table, 2), "zwei");
  EXPECT_EQ(DbfFieldText(table, "A"), "ein");  // by name, the first wins
  for (int outside : {0, 3, -1}) {
    EXPECT_EQ(DbfFieldTextAt(table, outside), "") << outside;
    EXPECT_EQ(DbfResult, -2) << outside;
  }
  DbfClose(table);
}

TEST_F(RecordsTest, DeleteIsSeenWithoutReadingTheRecordAgain) {
  WriteCatalog("CAT", {"A.GIF", "B.GIF"});
  TDbfTable table;
  DbfOpen(table, "CAT");
  EXPECT_FALSE(DbfIsDeleted(table));
  DbfDelete(table);
  EXPECT_EQ(DbfResult, 0);
  EXPECT_TRUE(DbfIsDeleted(table));
  // Deleting only sets the mark; the record's values can still be read.
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "A.GIF");
  // Moving to another record and back shows that the mark belongs to record 1 and outlasts the
  // move.
  DbfGoto(table, 2);
  EXPECT_FALSE(DbfIsDeleted(table));
  DbfGoto(table, 1);
  EXPECT_TRUE(DbfIsDeleted(table));
  DbfClose(table);
}

// Any flag byte other than '*' counts as live.
TEST_F(RecordsTest, OnlyAnAsteriskMarksARecordDeleted) {
  WriteCatalog("CAT", {"A.GIF"});
  Bytes file = ReadBytes("CAT.dbf");
  const struct {
    uint8_t flag;
    bool deleted;
  } cases[] = {{' ', false}, {'*', true}, {0, false}, {'D', false}, {0xAA, false}};
  for (const auto& c : cases) {
    // Offset 321 is the first byte behind the header, the deletion flag of record 1. The other
    // bytes are the same in each round.
    file[321] = c.flag;
    WriteBytes("CAT.dbf", file);
    TDbfTable table;
    DbfOpen(table, "CAT");
    EXPECT_EQ(DbfIsDeleted(table), c.deleted) << int{c.flag};
    DbfClose(table);
  }
}

// Packing and the foreign import copy values between two open tables.
TEST_F(RecordsTest, TwoHandlesCopyValuesUnchanged) {
  // Each row needs nine values in the order of CatalogSchema, since the loop below indexes it by
  // field number. The rows bring bytes beyond ASCII, leading blanks, a wholly blank record and
  // values too long for their field.
  const std::vector<std::vector<std::string>> rows = {
      {"M\x9AHLE.PCX", "\\BILDER\\\x8E" "RGER", "URLAUB92", "KISTE 1", "  123456", "640x480", "256", "PCX",
       "  leading, trailing  "},
      {"", "", "", "", "", "", "", "", ""},
      {"LONGNAMEXX.GIF", std::string(65, 'd'), "V", "B", "1", "1x1", "2", "GIF87a", std::string(30, 'r')},
  };
  TDbfTable source;
  CreateCatalog(source, "SRC");
  for (const auto& row : rows) {
    DbfAppendBlank(source);
    for (int i = 0; i < CatalogFieldCount; ++i) DbfSetField(source, CatalogSchema[i].Name, row[i]);
  }
  DbfClose(source);

  DbfOpen(source, "SRC");
  TDbfTable work;
  CreateCatalog(work, "WORK");
  for (int n = 1; n <= source.RecordCount; ++n) {
    DbfGoto(source, n);
    DbfAppendBlank(work);
    for (const TCatalogFieldDef& field : CatalogSchema)
      DbfSetField(work, field.Name, DbfGetField(source, field.Name));
    ASSERT_EQ(DbfResult, 0);
  }
  DbfClose(work);
  DbfClose(source);

  DbfOpen(work, "WORK");
  ASSERT_EQ(work.RecordCount, 3);
  for (int n = 1; n <= 3; ++n) {
    DbfGoto(work, n);
    for (int i = 0; i < CatalogFieldCount; ++i) {
      // Cut first, then trimmed, as a value passes through the file: LONGNAMEXX.GIF becomes
      // LONGNAMEXX.G in the 12 bytes of NAME. The other order could leave blanks at the end that
      // the cut laid bare.
      std::string expected = rows[n - 1][i].substr(0, CatalogSchema[i].Length);
      while (!expected.empty() && expected.back() == ' ') expected.pop_back();
      EXPECT_EQ(DbfGetField(work, CatalogSchema[i].Name), expected) << n << " " << i;
    }
  }
  DbfClose(work);
  // The two files hold the same records.
  const Bytes a = ReadBytes("SRC.dbf"), b = ReadBytes("WORK.dbf");
  // Compares from the first record's flag to the end mark and leaves the headers out.
  EXPECT_EQ(Bytes(a.begin() + 321, a.end()), Bytes(b.begin() + 321, b.end()));
}

// ".dbf" is added only to a name without any dot, also one in a directory.
TEST_F(RecordsTest, DefaultExtensionOnlyForNamesWithoutAnyDot) {
  // The dot is in the directory's name only, yet it is enough to keep the extension from being
  // added to INNER.
  fs::create_directory("sub.d");
  const struct {
    const char* given;
    const char* file;
  } cases[] = {{"PLAIN", "PLAIN.dbf"}, {"OTHER.CAT", "OTHER.CAT"}, {"sub.d/INNER", "sub.d/INNER"}};
  for (const auto& c : cases) {
    TDbfTable table;
    CreateCatalog(table, c.given);
    DbfAppendBlank(table);
    DbfClose(table);
    // 321 bytes of header, one record of 162 and the end mark. A file under another name would
    // read as empty here.
    EXPECT_EQ(ReadBytes(c.file).size(), 484u) << c.given;
    // Opened by the name as given, so DbfOpen has to complete it the same way DbfCreate did.
    DbfOpen(table, c.given);
    EXPECT_EQ(DbfResult, 0) << c.given;
    EXPECT_EQ(table.RecordCount, 1) << c.given;
    DbfClose(table);
  }
  // HostFile ignores letter case, so a file INNER.DBF would be noticed too.
  EXPECT_FALSE(fs::exists(HostFile("sub.d/INNER.dbf")));
}

}  // namespace
}  // namespace dbftest
