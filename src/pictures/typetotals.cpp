/*
 * Groups the live records by their exact TYPE text, so values differing only in case stay apart,
 * and formats one line per group.
 */
#include "pictures/typetotals.h"

#include <cstdio>

#include "dbf/dbfwalk.h"
#include "entry/catalogschema.h"

TTypeTotals CountTypeTotals(TDbfTable& table) {
  TTypeTotals totals;
  const bool extended = IsExtendedCatalogue(table);
  DbfForEachLive(table, DbfAllRecords(table), [&](int32_t) {
    // A value met for the first time starts from a zeroed total; an empty TYPE forms a group of
    // its own.
    TClassTotal& total = totals[std::string(DbfFieldText(table, CatalogField::Type))];
    ++total.count;
    total.bytes += EntryBytes(DbfFieldText(table, CatalogField::Size),
                              extended ? DbfFieldText(table, CatalogField::Bytes) : std::string_view());
  });
  return totals;
}

std::string TypeTotalLine(const std::string& type, const TClassTotal& total) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%6d Dateien %16lld Bytes", total.count,
                static_cast<long long>(total.bytes));
  std::string line = type.empty() ? std::string("(ohne Typ)") : type;
  // The test is needed because resize would cut a longer value.
  if (line.size() < CatalogFieldWidth(CatalogField::Type)) line.resize(CatalogFieldWidth(CatalogField::Type), ' ');
  return line + ' ' + numbers;
}
