// Extended catalogues through pack: every field of the table kept. dbfread
// reads what was written.
#include <algorithm>
#include <string>
#include <vector>

#include "catalog/catalog_fixture.h"
#include "dbf/dbftest.h"
#include "exchange/exchange.h"

namespace {

using dbftest::DbfTest;

// A table of the fields with one record per row of values (in the table's
// field order: NAME DIR VOLUME BOX SIZE RES COLORS TYPE REMARK, then more);
// the records whose number is in deleted marked deleted.
void MakeTable(const std::string& name, const std::vector<TCatalogFieldDef>& fields,
               const std::vector<std::vector<std::string>>& rows,
               const std::vector<int>& deleted = {}) {
  TDbfTable table;
  SetCatalogSchema(table, fields);
  DbfCreate(table, name);
  ASSERT_EQ(DbfResult, 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    DbfAppendBlank(table);
    for (size_t f = 0; f < fields.size() && f < rows[r].size(); ++f)
      DbfSetField(table, fields[f].Name, rows[r][f]);
    if (std::find(deleted.begin(), deleted.end(), int(r) + 1) != deleted.end()) DbfDelete(table);
  }
  DbfClose(table);
  ASSERT_EQ(DbfResult, 0);
}

std::vector<TCatalogFieldDef> Extended() { return {ExtendedSchema.begin(), ExtendedSchema.end()}; }

// dbfread's lines that begin with prefix.
std::string Lines(const std::string& dump, std::string_view prefix) {
  std::string kept;
  for (size_t at = 0; at < dump.size();) {
    const size_t end = dump.find('\n', at) + 1;
    if (dump.compare(at, prefix.size(), prefix) == 0) kept += dump.substr(at, end - at);
    at = end;
  }
  return kept;
}

using ExtendedTablesTest = DbfTest;

TEST_F(ExtendedTablesTest, PackKeepsEveryFieldOfTheTable) {
  std::vector<TCatalogFieldDef> withOwn = Extended();
  withOwn.push_back({"RATING", 'C', 3});  // a field of the user's own
  struct TCase {
    const char* name;
    std::vector<TCatalogFieldDef> fields;
  };
  const TCase cases[] = {{"extended", Extended()}, {"extended with a field of its own", withOwn}};
  const std::vector<std::string> full = {"PX1KC0~1.JPG",
                                         "A:\\DCIM\\",
                                         "4711",
                                         "CARD",
                                         "K 1",
                                         "16000x200",
                                         "",
                                         "JPEG/EXIF",
                                         "lang",
                                         "DCIM/PXL_20260612_183012345.jpg",
                                         "      120000000",
                                         "     16000",
                                         "      2000",
                                         " 24",
                                         "2026-06-12 18:30:12",
                                         "2026-06-12 18:30:11",
                                         "Pixel 9",
                                         "6",
                                         "0123456789abcdef",
                                         "***"};
  std::vector<std::string> other = full;
  other[0] = "WEG.JPG";
  other[9] = "DCIM/weg.jpg";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeTable("KAT.DBF", c.fields, {full, other, full}, {2});
    TDbfTable table, work;
    DbfOpen(table, "KAT.DBF");
    ASSERT_TRUE(WritePackedTable(table, work, "NEU.DBF", [](int32_t) {}));
    DbfClose(work);
    DbfClose(table);
    const std::string before = cattest::DbfreadDump(dbftest::HostFile("KAT.DBF").string());
    const std::string after = cattest::DbfreadDump(dbftest::HostFile("NEU.DBF").string());
    EXPECT_EQ(Lines(after, "FIELD"), Lines(before, "FIELD"));
    EXPECT_EQ(Lines(after, "LIVE"), Lines(before, "LIVE"));
    EXPECT_EQ(Lines(after, "DELETED"), "");
    EXPECT_NE(Lines(after, "LIVE").find("|120000000|16000|2000|24|"), std::string::npos) << after;
  }
}

}  // namespace
