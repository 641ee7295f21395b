// What the imports share: storing one imported entry and the messages that
// end a run.
#include <cstdio>

#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/hostpathtext.h"
#include "entry/entryline.h"
#include "entry/entrystore.h"
#include "exchange/exchange.h"
#include "tv/collection.h"
#include "tv/msgbox.h"
#include "workspace/messages.h"

namespace {

constexpr size_t kMaxLineName = 253;

}  // namespace

TStoreResult StoreImportedEntry(TDbfTable& catalogue, std::vector<std::string>& lines,
                                const TExchangeValues& values) {
  return StoreImportedEntry(catalogue, EntryFieldNumbersOf(catalogue), lines, ValuesByRow(values));
}

TStoreResult StoreImportedEntry(TDbfTable& catalogue, const TEntryFieldNumbers& fields,
                                std::vector<std::string>& lines, const TCatalogValues& values) {
  if (!RecordNumberLeft(catalogue.RecordCount)) return TStoreResult::NoRoom;
  if (AppendEntry(catalogue, fields, values) != dos::dosOk) return TStoreResult::Failed;
  // A line is a string of at most 255 bytes; the record number must fit.
  const std::string_view name = values[CatalogRow(CatalogField::Name)].substr(0, kMaxLineName);
  const auto record = static_cast<uint16_t>(catalogue.CurrentRecord);
  const int hostPathField = fields[CatalogRow(CatalogField::HostPath)];
  if (hostPathField == 0) {
    lines.push_back(MakeEntryLine(name, record));
    return TStoreResult::Stored;
  }
  // A catalogue with host paths lists the host name, as the store wrote its
  // path (control bytes escaped, cut to the field).
  const std::string hostPath =
      dos::WithControlBytesEscaped(values[CatalogRow(CatalogField::HostPath)]);
  const size_t width = catalogue.Fields[hostPathField].Length;
  lines.push_back(HostEntryLineOf(name, std::string_view(hostPath).substr(0, width), record));
  return TStoreResult::Stored;
}

void ReportStoreResult(TStoreResult result) {
  if (result == TStoreResult::NoRoom) ReportNoMoreRecords();
  if (result == TStoreResult::Failed)
    tv::MessageBox("Kann Datensatz nicht speichern !", tv::mfError | tv::mfOKButton);
}

std::string ImportedCountText(int counter) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%5d", counter);
  return "Die Datei enthält jetzt"_cp + digits + " Datensätze."_cp;
}
