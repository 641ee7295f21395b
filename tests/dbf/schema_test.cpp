// The schema a table is created with comes from rows of the field table:
// every catalogue gets the nine, and rows of other types and widths after
// them (those of an extended catalogue) come out as an independent reader
// expects them.
#include "dbftest.h"

namespace dbftest {
namespace {

using SchemaTest = DbfTest;

// What python3-dbfread (Debian) makes of a table file, as dbfread_dump.py
// prints it.
std::string DumpedByDbfread(const std::string& name) {
  // The shell runs this line, so both paths stand in single quotes and must not contain one
  // themselves. stderr follows stdout into dump.txt, which lets a missing module or a traceback
  // show up in the failure message.
  const std::string command = "/usr/bin/python3 '" + SourceDir() + "/tests/dbf/dbfread_dump.py' '" +
                              HostFile(name).string() + "' > dump.txt 2>&1";
  const int status = std::system(command.c_str());
  const Bytes dump = ReadBytes("dump.txt");
  const std::string text(dump.begin(), dump.end());
  // A failed run does not stop here: the error text is returned, and the caller's comparison then
  // fails on it too.
  EXPECT_EQ(status, 0) << "python3-dbfread (Debian) is needed: " << text;
  return text;
}

TEST_F(SchemaTest, EveryCatalogueHasTheNineTextFields) {
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, "CAT.DBF");
  ASSERT_EQ(DbfResult, 0);
  DbfClose(table);
  EXPECT_EQ(DumpedByDbfread("CAT.DBF"),
            "DATE 1994-03-05\nCOUNT 0\n"
            "FIELD NAME C 12 0\nFIELD DIR C 65 0\nFIELD VOLUME C 11 0\nFIELD BOX C 11 0\n"
            "FIELD SIZE C 8 0\nFIELD RES C 9 0\nFIELD COLORS C 5 0\nFIELD TYPE C 10 0\n"
            "FIELD REMARK C 30 0\n");
  // 321 is 32 bytes of fixed header, 9 * 32 of field descriptors and 1 terminator; the last byte
  // is the end-of-file marker.
  EXPECT_EQ(ReadBytes("CAT.DBF").size(), 321u + 1u);
}

TEST_F(SchemaTest, RowsAfterTheNineGiveFieldsOfTheirTypeAndWidth) {
  // The new rows go behind a copy of the standard ones, so CatalogField positions stay valid; the
  // added fields are set by name below.
  std::vector<TCatalogFieldDef> rows(CatalogSchema.begin(), CatalogSchema.end());
  rows.push_back({"HOSTPATH", 'C', 254});
  rows.push_back({"BYTES", 'N', 15});
  TDbfTable table;
  SetCatalogSchema(table, rows);
  DbfCreate(table, "EXT.DBF");
  ASSERT_EQ(DbfResult, 0);
  // 162 is the deletion flag plus the nine widths, which add up to 161; with the two new fields a
  // record takes 431 bytes.
  EXPECT_EQ(table.RecordLength, 162 + 254 + 15);
  DbfAppendBlank(table);
  DbfSetField(table, CatalogField::Name, "IMG_0001.JPG");
  DbfSetField(table, "HOSTPATH", "DCIM/100CANON/IMG_0001.JPG");
  // Eight blanks and seven digits fill the 15 columns, right-aligned as numeric fields are stored.
  DbfSetField(table, "BYTES", "        2345678");
  // This append completes the first record, and closing completes this one. Left blank, it shows
  // that an empty numeric field reads as None while empty text fields read as empty strings.
  DbfAppendBlank(table);
  DbfClose(table);
  ASSERT_EQ(DbfResult, 0);
  EXPECT_EQ(DumpedByDbfread("EXT.DBF"),
            "DATE 1994-03-05\nCOUNT 2\n"
            "FIELD NAME C 12 0\nFIELD DIR C 65 0\nFIELD VOLUME C 11 0\nFIELD BOX C 11 0\n"
            "FIELD SIZE C 8 0\nFIELD RES C 9 0\nFIELD COLORS C 5 0\nFIELD TYPE C 10 0\n"
            "FIELD REMARK C 30 0\nFIELD HOSTPATH C 254 0\nFIELD BYTES N 15 0\n"
            "LIVE|IMG_0001.JPG|||||||||DCIM/100CANON/IMG_0001.JPG|2345678\n"
            "LIVE|||||||||||None\n");
}

}  // namespace
}  // namespace dbftest

namespace dbftest {
namespace {

TEST_F(SchemaTest, AnExtendedCatalogueHasTheTenFactsAfterTheNine) {
  TDbfTable table;
  SetCatalogSchema(table, SchemaOf(TCatalogKind::Extended));
  DbfCreate(table, "EXT.DBF");
  ASSERT_EQ(DbfResult, 0);
  EXPECT_TRUE(IsExtendedCatalogue(table));
  DbfClose(table);
  EXPECT_EQ(DumpedByDbfread("EXT.DBF"),
            "DATE 1994-03-05\nCOUNT 0\n"
            "FIELD NAME C 12 0\nFIELD DIR C 65 0\nFIELD VOLUME C 11 0\nFIELD BOX C 11 0\n"
            "FIELD SIZE C 8 0\nFIELD RES C 9 0\nFIELD COLORS C 5 0\nFIELD TYPE C 10 0\n"
            "FIELD REMARK C 30 0\nFIELD HOSTPATH C 254 0\nFIELD BYTES N 15 0\n"
            "FIELD WIDTH N 10 0\nFIELD HEIGHT N 10 0\nFIELD BITS N 3 0\n"
            "FIELD MODIFIED C 19 0\nFIELD TAKEN C 19 0\nFIELD CAMERA C 80 0\n"
            "FIELD ORIENT N 1 0\nFIELD PRINT C 16 0\n");
  // No file is created for this table: its kind and field count already follow from the schema set
  // in it.
  TDbfTable classic;
  SetCatalogSchema(classic, SchemaOf(TCatalogKind::Classic));
  EXPECT_FALSE(IsExtendedCatalogue(classic));
  EXPECT_EQ(classic.FieldCount, CatalogFieldCount);
}

TEST(CatalogKindSetting, ClassicUnlessItSaysExtended) {
  struct TCase {
    const char* value;  // nullptr: unset
    bool taken;
    TCatalogKind kind;
  };
  // Case does not matter, but the whole value must match: a shortened word or a trailing blank is
  // refused, and the kind is then Classic.
  const TCase cases[] = {
      {nullptr, true, TCatalogKind::Classic},    {"", true, TCatalogKind::Classic},
      {"classic", true, TCatalogKind::Classic},  {"extended", true, TCatalogKind::Extended},
      {"EXTENDED", true, TCatalogKind::Extended}, {"extend", false, TCatalogKind::Classic},
      {"extended ", false, TCatalogKind::Classic},
  };
  for (const TCase& c : cases) {
    if (c.value) setenv("GRDEX_FIELDS", c.value, 1);
    else unsetenv("GRDEX_FIELDS");
    // Starting from Extended proves that the call itself stores Classic, even when it refuses the
    // value.
    TCatalogKind kind = TCatalogKind::Extended;
    std::string message;
    EXPECT_EQ(CatalogKindFromEnvironment(kind, message), c.taken) << (c.value ? c.value : "unset");
    EXPECT_EQ(kind, c.kind) << (c.value ? c.value : "unset");
    if (!c.taken) {
      // Building a string from c.value is valid here because the unset case is among the accepted
      // ones.
      EXPECT_EQ(message, "GRDEX_FIELDS: unknown kind of catalogue \"" + std::string(c.value) +
                             "\" (known: classic extended)");
    }
  }
  // The environment belongs to the whole process, so a leftover value would reach tests that run
  // later.
  unsetenv("GRDEX_FIELDS");
}

}  // namespace
}  // namespace dbftest
