#include "entry/catalogschema.h"

void SetCatalogSchema(TDbfTable& table, std::span<const TCatalogFieldDef> fields) {
  table.FieldCount = static_cast<uint16_t>(fields.size());
  for (size_t i = 0; i < fields.size(); ++i)
    table.Fields[static_cast<int>(i) + 1] =
        TDbfFieldDef{std::string(fields[i].Name), fields[i].Type, fields[i].Length, 0, 0};
}

std::string_view FirstMissingCatalogField(const TDbfTable& table) {
  for (const TCatalogFieldDef& field : CatalogSchema) {
    DbfFindField(table, field.Name);
    if (DbfResult != dbfOk) return field.Name;
  }
  return {};
}
