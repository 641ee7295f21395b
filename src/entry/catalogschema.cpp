/*
 * Applies the catalogue's field table to open or new DBF tables and picks the schema for new
 * catalogues from the environment.
 */
#include "entry/catalogschema.h"

#include <cstdlib>

#include "dos/textrules.h"

// The table's fields count from 1, the span's from 0. Entries past the new FieldCount are not
// cleared.
void SetCatalogSchema(TDbfTable& table, std::span<const TCatalogFieldDef> fields) {
  table.FieldCount = static_cast<uint16_t>(fields.size());
  for (size_t i = 0; i < fields.size(); ++i)
    table.Fields[static_cast<int>(i) + 1] =
        TDbfFieldDef{std::string(fields[i].Name), fields[i].Type, fields[i].Length, 0, 0};
}

std::string_view FirstMissingCatalogField(const TDbfTable& table) {
  for (const TCatalogFieldDef& field : CatalogSchema) {
    DbfFindField(table, field.Name);
    // DbfFindField reports through the global DbfResult, so this test must come before any other
    // Dbf call.
    if (DbfResult != dbfOk) return field.Name;
  }
  return {};
}

// Compares names directly and so leaves DbfResult as it was.
bool IsExtendedCatalogue(const TDbfTable& table) {
  for (int i = 1; i <= table.FieldCount; ++i)
    if (table.Fields[i].Name == CatalogField::HostPath) return true;
  return false;
}

std::span<const TCatalogFieldDef> SchemaOf(TCatalogKind kind) {
  return kind == TCatalogKind::Extended ? ExtendedSchema : std::span<const TCatalogFieldDef>(CatalogSchema);
}

bool CatalogKindFromEnvironment(TCatalogKind& kind, std::string& message) {
  const char* value = std::getenv("GRDEX_FIELDS");
  const std::string_view word = value == nullptr ? "" : value;
  // Set before the checks, so kind is Classic even when false is returned.
  kind = TCatalogKind::Classic;
  if (word.empty() || dos::EqualsIgnoringAsciiCase(word, "classic")) return true;
  if (dos::EqualsIgnoringAsciiCase(word, "extended")) {
    kind = TCatalogKind::Extended;
    return true;
  }
  message = "GRDEX_FIELDS: unknown kind of catalogue \"" + std::string(word) +
            "\" (known: classic extended)";
  return false;
}
