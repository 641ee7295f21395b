// "ASCII-Import": one entry per line of a comma-separated text file in the
// layout the export writes. Lines may end in CR LF, LF or a lone CR.
#include "dos/cp437.h"
#include "dos/textfile.h"
#include "exchange/exchange.h"
#include "exchange/handlers.h"
#include "tv/collection.h"
#include "tv/dialog.h"
#include "tv/listbox.h"
#include "tv/msgbox.h"
#include "workspace/commandchecks.h"
#include "workspace/filechoice.h"
#include "workspace/progress.h"
#include "workspace/workspace.h"

size_t CountCommas(std::string_view line) {
  size_t commas = 0;
  for (char c : line) commas += c == ',';
  return commas;
}

std::string_view TakeValue(std::string_view& line) {
  const size_t comma = line.find(',');
  const std::string_view value = line.substr(0, comma);
  line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 1);
  return value;
}

bool SplitImportLine(std::string_view line, TExchangeValues& values) {
  if (line.empty() || CountCommas(line) < ExchangeFieldCount - 1) return false;
  for (std::string& value : values) value = TakeValue(line);
  return true;
}

namespace {

TImportResult StoreTextLines(dos::TTextReader& in, TDbfTable& catalogue, std::vector<std::string>& lines,
                             int& counter, const TRecordProgress& onLine) {
  TImportResult result;
  TExchangeValues values;
  std::string line;
  const TEntryFieldNumbers fields = EntryFieldNumbersOf(catalogue);
  while (!in.Eof()) {
    onLine(counter);
    if (int error = in.ReadLine(line)) {
      result.readError = error;
      return result;
    }
    // Lines beyond the limit are read and passed over.
    if (counter >= MaxImportedEntries || !SplitImportLine(line, values)) continue;
    result.store = StoreImportedEntry(catalogue, fields, lines, ValuesByRow(values));
    if (result.store != TStoreResult::Stored) return result;
    ++counter;
  }
  // A failed test for the end looks like the end; the reader keeps the error.
  result.readError = in.ReadLine(line);
  return result;
}

}  // namespace

TImportResult ImportTextLines(dos::TTextReader& in, TDbfTable& catalogue,
                              tv::TStringCollection& list, int& counter,
                              const TRecordProgress& onLine) {
  // The entry lines go into the list together when the run ends, sorted
  // once, also when it ends early.
  std::vector<std::string> lines;
  const TImportResult result = StoreTextLines(in, catalogue, lines, counter, onLine);
  list.InsertAll(std::move(lines));
  return result;
}

void exchange::TextImport(TWorkspace& app) {
  if (!PassesChecks(app, TCommandChecks::Open)) return;
  std::string fileName;
  if (ChooseFile("*.TXT", "Datei laden", "Dateiname :", fileName)) ImportTextFile(app, fileName);
  app.ShowEntryCount();
}

void exchange::ImportTextFile(TWorkspace& app, const std::string& fileName) {
  dos::TTextReader in;
  // The catalogue itself would be read while it grows: the file opened is
  // compared with it, whatever the name held a moment before.
  if (in.Open(fileName) != 0 || in.File().IsSameFile(app.DatabaseTable->TableFile)) {
    tv::MessageBox("Kann " + fileName + " nicht öffnen !"_cp, tv::mfError | tv::mfOKButton);
    return;
  }
  int counter = app.EntryList->Count();
  TImportResult result;
  {
    TProgressWindow progress;
    result = ImportTextLines(in, *app.DatabaseTable, *app.EntryList, counter,
                             [&](int32_t n) { progress.ShowRecordWhenSeen(n); });
  }
  in.Close();
  if (result.readError != 0) {
    tv::MessageBox("Kann " + fileName + " nicht lesen !", tv::mfError | tv::mfOKButton);
  } else {
    ReportStoreResult(result.store);
    tv::MessageBox(ImportedCountText(counter), tv::mfInformation | tv::mfOKButton);
  }
  // The entries stored before a failure stay listed.
  app.EntryListBox->SetRange(app.EntryList->Count());
  app.DatabaseWindow->DrawView();
}
