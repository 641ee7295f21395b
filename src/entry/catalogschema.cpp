#include "entry/catalogschema.h"

#include "dbf/dbflayout.h"

static_assert(
    [] {
      size_t length = dbf::layout::FlagSize;
      for (const TCatalogFieldDef& field : CatalogSchema) length += field.Length;
      return length;
    }() == CatalogRecordLength);
static_assert(dbf::layout::HeaderLengthFor(CatalogFieldCount) == CatalogHeaderLength);

void SetCatalogSchema(TDbfTable& table) {
  table.FieldCount = CatalogFieldCount;
  for (int i = 1; i <= CatalogFieldCount; ++i) {
    const TCatalogFieldDef& entry = CatalogSchema[i - 1];
    table.Fields[i] = TDbfFieldDef{std::string(entry.Name), 'C', entry.Length, 0, 0};
  }
}
