// Entries in catalogues of other shapes: one with more fields after the nine
// (as an extended catalogue has them) and one of other making with a wider
// NAME and without REMARK. The one store of new records (take-over, typed
// entry, scan, both imports), the edit and the reading keep to the fields
// the table has, cut each value to the table's field, and leave the other
// fields as they are.
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "dbf/dbftest.h"
#include "entry/entryline.h"
#include "entry/entrystore.h"
#include "exchange/exchange.h"

namespace {

using dbftest::DbfTest;

struct TShape {
  const char* name;
  std::vector<TCatalogFieldDef> fields;
};

std::vector<TShape> Shapes() {
  const std::vector<TCatalogFieldDef> nine(CatalogSchema.begin(), CatalogSchema.end());
  std::vector<TCatalogFieldDef> more = nine;
  more.push_back({"HOSTPATH", 'C', 254});
  more.push_back({"BYTES", 'N', 15});
  std::vector<TCatalogFieldDef> other = nine;
  std::erase_if(other, [](const TCatalogFieldDef& f) { return f.Name == "REMARK"; });
  other[0].Length = 20;
  return {{"the nine", nine},
          {"more after the nine", more},
          {"of other making: NAME of 20, no REMARK", other}};
}

// In the record dialog's order: NAME, DIR, SIZE, VOLUME, BOX, RES, COLORS,
// TYPE, REMARK.
const TExchangeValues kTyped = {"FOTO.GIF", "A:\\URLAUB\\", "12345", "URLAUB92001", "KISTE 3",
                                "640x480", "256", "GIF87a", "Am Meer"};
const TExchangeValues kImported = {"EIN_LANGER_NAME.GIF", "\\ALT\\", "7", "DISK", "", "1x1", "2",
                                   "GIF89a", "importiert"};

bool Has(const TShape& shape, std::string_view field) {
  for (const TCatalogFieldDef& f : shape.fields)
    if (f.Name == field) return true;
  return false;
}

constexpr std::string_view kDialogOrder[9] = {"NAME", "DIR",    "SIZE", "VOLUME", "BOX",
                                               "RES",  "COLORS", "TYPE", "REMARK"};

// The value a field of the shape holds after values (in the dialog's order)
// were stored in it: cut to the table's field; none where the table lacks it.
std::string Stored(const TShape& shape, std::string_view field, const TExchangeValues& values) {
  for (int i = 0; i < 9; ++i)
    for (const TCatalogFieldDef& f : shape.fields)
      if (f.Name == field && field == kDialogOrder[i]) return values[i].substr(0, f.Length);
  return "";
}

using TableShapesTest = DbfTest;

TEST_F(TableShapesTest, StoresEditAndReadingKeepToTheTablesFields) {
  for (const TShape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    TDbfTable table;
    SetCatalogSchema(table, shape.fields);
    DbfCreate(table, "SHAPE.DBF");
    ASSERT_EQ(DbfResult, 0);

    // A typed entry or a take-over (record 1), then an imported one
    // (record 2), whose line keeps the whole NAME (a host name line where the
    // table has host paths, as the list's other lines are there).
    EntryRecord typed;
    for (int i = 0; i < 9; ++i) SetEntryValue(typed, i, kTyped[i]);
    ASSERT_EQ(AppendEntry(table, CatalogValuesOf(typed)), 0);
    std::vector<std::string> lines;
    ASSERT_EQ(StoreImportedEntry(table, lines, kImported), TStoreResult::Stored);
    EXPECT_EQ(lines, std::vector<std::string>{Has(shape, "HOSTPATH")
                                                  ? MakeHostEntryLine("EIN_LANGER_NAME.GIF", 2)
                                                  : MakeEntryLine("EIN_LANGER_NAME.GIF", 2)});

    // A field that is not the record dialog's keeps its value through an edit.
    if (Has(shape, "HOSTPATH")) {
      DbfGoto(table, 1);
      DbfSetField(table, "HOSTPATH", "URLAUB/Foto.gif");
      DbfFlush(table);
      ASSERT_EQ(DbfResult, 0);
    }
    EntryRecord edited = ReadEntry(table, MakeEntryLine("FOTO.GIF", 1));
    for (int i = 1; i < 9; ++i) EXPECT_EQ(EntryValue(edited, i), Stored(shape, kDialogOrder[i], kTyped)) << i;
    edited.Box = "KISTE 4";
    ASSERT_TRUE(WriteEntry(table, edited));
    DbfClose(table);

    TExchangeValues expected = kTyped;
    expected[4] = "KISTE 4";
    DbfOpen(table, "SHAPE.DBF");
    ASSERT_EQ(table.RecordCount, 2);
    for (int n = 1; n <= 2; ++n) {
      DbfGoto(table, n);
      for (const TCatalogFieldDef& field : shape.fields) {
        std::string want = Stored(shape, field.Name, n == 1 ? expected : kImported);
        if (n == 1 && field.Name == "HOSTPATH") want = "URLAUB/Foto.gif";
        if (field.Name == "BYTES") want = std::string(14, ' ') + "0";  // unknown, as dBASE writes it
        EXPECT_EQ(DbfGetField(table, field.Name), want) << n << " " << field.Name;
      }
    }
    DbfClose(table);
  }
}

}  // namespace
