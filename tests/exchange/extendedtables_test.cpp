// Extended catalogues through pack, the DBF import and the text export:
// every field of the table kept, the extra fields taken over by name, the
// text format the classic one. dbfread reads what was written.
#include <algorithm>
#include <string>
#include <vector>

#include "catalog/catalog_fixture.h"
#include "dbf/dbftest.h"
#include "exchange/exchange.h"
#include "entry/entryline.h"
#include "entry/entrystore.h"
#include "tv/collection.h"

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

// A foreign table with some of the extra fields, of other widths and types:
// each is taken by its name, cut as the nine are, a number that does not fit
// its field is unknown; a classic catalogue takes the nine only.
TEST_F(ExtendedTablesTest, TheDbfImportTakesTheExtraFieldsByName) {
  std::vector<TCatalogFieldDef> foreign(CatalogSchema.begin(), CatalogSchema.end());
  foreign.push_back({"HOSTPATH", 'C', 60});
  foreign.push_back({"BYTES", 'C', 20});
  foreign.push_back({"WIDTH", 'N', 12});
  foreign.push_back({"MODIFIED", 'C', 25});
  foreign.push_back({"CAMERA", 'N', 5});  // text into text, whatever the type
  const std::vector<std::string> nine = {"FOTO.JPG", "\\FOTOS\\", "1",    "V", "B",
                                         "2x1",      "2",         "JPEG", "R"};
  std::vector<std::string> first = nine, second = nine;
  for (const char* v : {"Fotos/Foto.jpg", "123456789012345678", "       70000",
                        "2026-06-12 18:30:12 +0200", "12345"})
    first.push_back(v);
  second[0] = "ZWEI.JPG";
  for (const char* v : {"", " 4711 ", "", "", ""}) second.push_back(v);
  MakeTable("FREMD.DBF", foreign, {first, second});

  struct TCase {
    const char* name;
    std::vector<TCatalogFieldDef> fields;
    std::string live;  // dbfread's lines, the import's order (last record first)
    std::string listed;  // the names of the lines the list gained, sorted
  };
  const TCase cases[] = {
      {"extended", Extended(),
       "LIVE|ZWEI.JPG|\\FOTOS\\|1|V|B|2x1|2|JPEG|R||4711|0|0|0||||0|\n"
       "LIVE|FOTO.JPG|\\FOTOS\\|1|V|B|2x1|2|JPEG|R|Fotos/Foto.jpg|0|70000|0|0|2026-06-12 "
       "18:30:12||12345|0|\n",
       "Foto.jpg|ZWEI.JPG|"},
      {"classic",
       {CatalogSchema.begin(), CatalogSchema.end()},
       "LIVE|ZWEI.JPG|\\FOTOS\\|1|V|B|2x1|2|JPEG|R\n"
       "LIVE|FOTO.JPG|\\FOTOS\\|1|V|B|2x1|2|JPEG|R\n",
       "FOTO.JPG     |ZWEI.JPG     |"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeTable("KAT.DBF", c.fields, {});
    TDbfTable source, catalogue;
    DbfOpenReadOnly(source, "FREMD.DBF");
    DbfOpen(catalogue, "KAT.DBF");
    tv::TStringCollection list(10, 10);
    int counter = 0;
    EXPECT_EQ(ImportForeignRecords(source, DefaultFieldMapping(), catalogue, list, counter,
                                   [](int32_t) {}),
              TStoreResult::Stored);
    EXPECT_EQ(counter, 2);
    std::string listed;
    for (int i = 0; i < list.Count(); ++i) listed += std::string(EntryLineNameText(list.At(i))) + "|";
    EXPECT_EQ(listed, c.listed);
    DbfClose(catalogue);
    DbfClose(source);
    EXPECT_EQ(Lines(cattest::DbfreadDump(dbftest::HostFile("KAT.DBF").string()), "LIVE"), c.live);
  }
}

// The text export of an extended catalogue: the nine values, as ever.
TEST_F(ExtendedTablesTest, TheTextExportKeepsItsClassicLine) {
  MakeTable("KAT.DBF", Extended(),
            {{"FOTO.JPG", "\\DCIM\\", "CARD", "", "4711", "640x480", "256", "JPEG/EXIF", "",
              "DCIM/Foto.jpg", "           4711", "       640", "       480", "  8"}});
  TDbfTable table;
  DbfOpen(table, "KAT.DBF");
  DbfGoto(table, 1);
  EXPECT_EQ(ExportLine(table), "FOTO.JPG,\\DCIM\\,4711,CARD,,640x480,256,JPEG/EXIF,");
  DbfClose(table);
}

}  // namespace
