// What the imports share: storing one imported entry and the messages that
// end a run.
#include <cstdio>

#include "dos/cp437.h"
#include "exchange/exchange.h"
#include "entry/entrystore.h"
#include "entry/entryline.h"
#include "tv/collection.h"
#include "tv/msgbox.h"
#include "workspace/messages.h"

namespace {

constexpr size_t kMaxLineName = 253;

}  // namespace

const std::array<std::string_view, ExchangeFieldCount> ExchangeFieldNames = {
    "NAME", "DIR", "SIZE", "VOLUME", "BOX", "RES", "COLORS", "TYPE", "REMARK",
};

TStoreResult StoreImportedEntry(TDbfTable& catalogue, std::vector<std::string>& lines,
                                const TExchangeValues& values) {
  if (catalogue.RecordCount >= MaxEntryRecordNumber) return TStoreResult::NoRoom;
  DbfAppendBlank(catalogue);
  bool written = DbfResult == dbfOk;
  for (int i = 0; written && i < ExchangeFieldCount; ++i) {
    DbfSetField(catalogue, ExchangeFieldNames[i], values[i]);
    // A catalogue of other making may lack a field: it keeps none.
    written = DbfResult == dbfOk || DbfResult == dbfFieldNotFound;
  }
  if (written) {
    DbfFlush(catalogue);
    written = DbfResult == dbfOk;
  }
  if (!written) {
    DiscardAppended(catalogue);
    return TStoreResult::Failed;
  }
  // A line is a string of at most 255 bytes; the record number must fit.
  const std::string_view name = std::string_view(values[0]).substr(0, kMaxLineName);
  lines.push_back(MakeEntryLine(name, static_cast<uint16_t>(catalogue.CurrentRecord)));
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
