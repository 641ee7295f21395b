// Entries of an extended catalogue as the one store and the edit write them:
// numbers as dBASE writes them, unknown facts 0 or empty, and a path that
// goes when the entry names another file. dbfread is the reference for
// what is in the file.
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_fixture.h"
#include "dbf/dbftest.h"
#include "entry/entrystore.h"
#include "entry/entryline.h"

namespace {

using dbftest::DbfTest;

// One value per row of CatalogFields.
TCatalogValues Values(const std::vector<std::string_view>& byRow) {
  TCatalogValues values{};
  for (size_t row = 0; row < byRow.size(); ++row) values[row] = byRow[row];
  return values;
}

const std::vector<std::string_view> kScanned = {
    "PX1KC0~1.JPG", "A:\\DCIM\\100PHONE\\", "", "CARD", "", "", "", "JPEG/EXIF", "",
    "DCIM/100PHONE/PXL_20260612_183012345.jpg", "120000000", "16000", "2000", "24",
    "2026-06-12 18:30:12", "", "", "", "0123456789abcdef"};

class ExtendedEntryTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    SetCatalogSchema(table, ExtendedSchema);
    DbfCreate(table, "EXT.DBF");
    ASSERT_EQ(DbfResult, 0);
  }
  void TearDown() override {
    DbfClose(table);
    DbfTest::TearDown();
  }
  std::string Dump() {
    DbfClose(table);
    const std::string dump = cattest::DbfreadDump(dbftest::HostFile("EXT.DBF").string());
    DbfOpen(table, "EXT.DBF");
    return dump;
  }
  TDbfTable table;
};

TEST_F(ExtendedEntryTest, NumbersAreRightAlignedAndUnknownFactsZeroOrEmpty) {
  ASSERT_EQ(AppendEntry(table, Values(kScanned)), 0);
  // A manual entry: the record dialog's nine values, no facts of a file.
  EntryRecord typed;
  typed.Name = "HAND.GIF";
  typed.Remark = "von Hand";
  ASSERT_EQ(AppendEntry(table, CatalogValuesOf(typed)), 0);
  const std::string dump = Dump();
  EXPECT_NE(dump.find("LIVE|PX1KC0~1.JPG|A:\\DCIM\\100PHONE\\||CARD||||JPEG/EXIF||"
                      "DCIM/100PHONE/PXL_20260612_183012345.jpg|120000000|16000|2000|24|"
                      "2026-06-12 18:30:12|||0|0123456789abcdef\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("LIVE|HAND.GIF||||||||von Hand||0|0|0|0||||0|\n"), std::string::npos) << dump;

  // In the file: as dBASE writes them, right-aligned, blanks before.
  struct TCase {
    int record;
    std::string_view field, bytes;
  };
  const TCase cases[] = {
      {1, "BYTES", "      120000000"}, {1, "WIDTH", "     16000"}, {1, "HEIGHT", "      2000"},
      {1, "BITS", " 24"},              {1, "ORIENT", "0"},         {2, "BYTES", "              0"},
      {2, "WIDTH", "         0"},      {2, "BITS", "  0"},         {2, "HOSTPATH", ""},
  };
  for (const TCase& c : cases) {
    DbfGoto(table, c.record);
    EXPECT_EQ(DbfFieldText(table, c.field), c.bytes) << c.record << " " << c.field;
  }
}

TEST_F(ExtendedEntryTest, AnEditThatNamesAnotherFileEmptiesTheHostPath) {
  struct TCase {
    const char* name;
    void (*edit)(EntryRecord&);
    bool pathKept;
  };
  const TCase cases[] = {
      {"box", [](EntryRecord& r) { r.Box = "KISTE 2"; }, true},
      {"size and remark", [](EntryRecord& r) { r.Size = "1"; r.Remark = "neu"; }, true},
      {"nothing", [](EntryRecord&) {}, true},
      {"name", [](EntryRecord& r) { r.Name = "ANDERS.JPG"; }, false},
      {"letter case of the name", [](EntryRecord& r) { r.Name = "px1kc0~1.jpg"; }, false},
      {"directory", [](EntryRecord& r) { r.Dir = "A:\\DCIM\\"; }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(AppendEntry(table, Values(kScanned)), 0);
    const auto record = static_cast<uint16_t>(table.CurrentRecord);
    EntryRecord entry = ReadEntry(table, MakeEntryLine(kScanned[0], record));
    c.edit(entry);
    ASSERT_TRUE(WriteEntry(table, entry));
    DbfGoto(table, record);
    EXPECT_EQ(DbfGetField(table, "HOSTPATH"), c.pathKept ? kScanned[9] : "");
    // The file's facts stay whatever the edit.
    EXPECT_EQ(DbfGetField(table, "BYTES"), "      120000000");
    EXPECT_EQ(DbfGetField(table, "WIDTH"), "     16000");
    EXPECT_EQ(DbfGetField(table, "MODIFIED"), "2026-06-12 18:30:12");
    EXPECT_EQ(DbfGetField(table, "PRINT"), "0123456789abcdef");
  }
}

}  // namespace

namespace {

using EditInFullScreenTest = cattest::CatalogTest;

// F4 on an entry of an extended catalogue, the name typed anew: the path
// goes, the file's facts stay.
TEST_F(EditInFullScreenTest, ANewNameEmptiesTheHostPath) {
  {
    TDbfTable table;
    SetCatalogSchema(table, ExtendedSchema);
    DbfCreate(table, "C:\\EXT.DBF");
    ASSERT_EQ(DbfResult, 0);
    ASSERT_EQ(AppendEntry(table, Values(kScanned)), 0);
    DbfClose(table);
  }
  Start();
  OpenCatalog("EXT");
  Term().Key("F4").Type("ANDERS.JPG").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  App().CloseDatabase();
  const std::string dump = cattest::DbfreadDump(HostPath("EXT.DBF"));
  EXPECT_NE(dump.find("LIVE|ANDERS.JPG|A:\\DCIM\\100PHONE\\||CARD||||JPEG/EXIF|||120000000|16000|"
                      "2000|24|2026-06-12 18:30:12|||0|0123456789abcdef\n"),
            std::string::npos)
      << dump;
}

}  // namespace
