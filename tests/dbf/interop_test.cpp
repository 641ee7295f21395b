// Table files shared with independent readers and writers: dbfread reads what
// the engine writes, and the engine reads what python3-dbf and shapelib wrote.
#include "dbftest.h"

namespace dbftest {
namespace {

using InteropTest = DbfTest;

TEST_F(InteropTest, DbfreadReadsTheFieldsValuesAndDeletedFlagsTheEngineWrote) {
  // The values stand in the order of CatalogSchema. The rows mix empty values, leading blanks and
  // bytes beyond ASCII, which must all reach the other reader unchanged.
  const std::vector<std::vector<std::string>> rows = {
      {"SUNSET.GIF", "\\PICS\\1992", "URLAUB92", "KISTE 3", "45123", "640x480", "256", "GIF87a", "Abend am See"},
      {"GONE.PCX", "\\", "DISK01", "", "7", "1x1", "2", "PCX", "deleted"},
      {"M\x9AHLE.BMP", "\\BILDER\\\x8E" "RGER", "", "", "  99", "", "", "BMP", "\xE1 \x84\x94\x81"},
  };
  {
    TDbfTable table;
    CreateCatalog(table, "CAT");
    for (const auto& row : rows) {
      DbfAppendBlank(table);
      for (int i = 0; i < CatalogFieldCount; ++i) DbfSetField(table, CatalogSchema[i].Name, row[i]);
    }
    // Moving away from the record appended last must not lose it: the dump below has to show all
    // three.
    DbfGoto(table, 2);
    DbfDelete(table);
    // Set only after the table was created, so the expected date can come only from the close.
    clock.SetDate(2003, 4, 9);
    DbfClose(table);
    ASSERT_EQ(DbfResult, 0);
  }
  // The relative table name and dump files work because the shell inherits the test's working
  // directory; HostFile finds the name as it is spelled on disk.
  const std::string command = "/usr/bin/python3 '" + SourceDir() + "/tests/dbf/dbfread_dump.py' '" +
                              HostFile("CAT.dbf").string() + "' > dump.txt 2> dump.err";
  ASSERT_EQ(std::system(command.c_str()), 0)
      << "python3-dbfread (Debian) is needed: " << [] {
           const Bytes err = ReadBytes("dump.err");
           return std::string(err.begin(), err.end());
         }();

  std::string expected = "DATE 2003-04-09\nCOUNT 3\n";
  for (const TCatalogFieldDef& field : CatalogSchema)
    expected += "FIELD " + std::string(field.Name) + " C " + std::to_string(field.Length) + " 0\n";
  // The dump lists the live records first and then the deleted one, so row 1 comes last.
  for (size_t r : {0, 2, 1}) {
    expected += r == 1 ? "DELETED" : "LIVE";
    for (const std::string& value : rows[r]) expected += "|" + value;
    expected += "\n";
  }
  const Bytes dump = ReadBytes("dump.txt");
  EXPECT_EQ(std::string(dump.begin(), dump.end()), expected);
}

struct ForeignField {
  std::string name;
  char type;
  int length, decimals;
};
// values holds one entry per field, in the order of ForeignTable::fields; the test indexes both
// together.
struct ForeignRecord {
  bool deleted;
  std::vector<std::string> values;  // as the engine reads them
};
struct ForeignTable {
  const char* file;
  std::vector<ForeignField> fields;
  std::vector<ForeignRecord> records;
};

// Numeric, date and logical fields come back as their stored characters:
// numbers right-aligned with their leading blanks.
TEST_F(InteropTest, ReadsTablesWrittenByOtherPrograms) {
  // A number fills its whole field: 42 in 8 characters reads as six blanks and 42, and 12.5 with
  // three decimals in 10 characters as four blanks and 12.500. The empty date reads as an empty
  // string, and the logical question mark stays as it is.
  const ForeignTable tables[] = {
      {"pydbf.dbf",
       {{"FILENAME", 'C', 12, 0},
        {"PATH", 'C', 40, 0},
        {"BYTES", 'N', 8, 0},
        {"RATIO", 'N', 6, 2},
        {"TAKEN", 'D', 8, 0},
        {"FAVOURITE", 'L', 1, 0}},
       {{false, {"SUNSET.GIF", "\\PICS\\1992", "      42", "  1.50", "19920714", "T"}},
        {false, {"M\x9AHLE.PCX", "\\ALT", "  123456", "  0.25", "20000101", "F"}},
        {true, {"GONE.BMP", "\\TMP", "       7", "  3.00", "19991231", "T"}},
        {false, {"LAST.TGA", "", "       0", "  0.00", "", "?"}}}},
      {"shapelib.dbf",
       {{"NAME", 'C', 12, 0}, {"AREA", 'N', 10, 3}, {"COUNT", 'N', 5, 0}, {"TITLE", 'C', 10, 0}},
       {{false, {"LAKE.GIF", "    12.500", "   42", "Blue lake"}},
        {false, {"HILL.PCX", "    -3.250", "    0", ""}}}},
  };
  for (const ForeignTable& foreign : tables) {
    SCOPED_TRACE(foreign.file);
    // The engine works on a copy in the test directory, so the fixture itself is not touched.
    fs::copy_file(SourceDir() + "/tests/fixtures/dbf/" + foreign.file, foreign.file);
    const Bytes before = ReadBytes(foreign.file);
    TDbfTable table;
    DbfOpen(table, foreign.file);
    ASSERT_EQ(DbfResult, 0);
    // Asserted, since the loops below rely on equal counts to index the engine's fields, which
    // start at 1, beside the expected ones, which start at 0.
    ASSERT_EQ(table.FieldCount, foreign.fields.size());
    for (size_t i = 0; i < foreign.fields.size(); ++i) {
      const TDbfFieldDef& field = table.Fields[static_cast<int>(i + 1)];
      EXPECT_EQ(field.Name, foreign.fields[i].name);
      EXPECT_EQ(field.Type, foreign.fields[i].type);
      EXPECT_EQ(field.Length, foreign.fields[i].length);
      EXPECT_EQ(field.Decimals, foreign.fields[i].decimals);
    }
    ASSERT_EQ(table.RecordCount, static_cast<int32_t>(foreign.records.size()));
    for (int n = 1; n <= table.RecordCount; ++n) {
      const ForeignRecord& record = foreign.records[n - 1];
      DbfGoto(table, n);
      EXPECT_EQ(DbfIsDeleted(table), record.deleted) << n;
      for (size_t i = 0; i < foreign.fields.size(); ++i)
        EXPECT_EQ(DbfGetField(table, foreign.fields[i].name), record.values[i]) << n << " " << i;
    }
    DbfClose(table);
    // Opening, walking through and closing must leave foreign headers alone too, byte for byte.
    EXPECT_EQ(ReadBytes(foreign.file), before);
  }
}

}  // namespace
}  // namespace dbftest
