// "ASCII-Export": the whole catalogue as a comma-separated text file, one
// line per record, deleted records included.
#include "dos/cp437.h"
#include "dos/textfile.h"
#include "exchange/exchange.h"
#include "exchange/handlers.h"
#include "tv/collection.h"
#include "tv/msgbox.h"
#include "workspace/commandchecks.h"
#include "workspace/filechoice.h"
#include "workspace/progress.h"
#include "workspace/workspace.h"

std::string ExportLine(const TDbfTable& table) { return ExportLine(table, ExportFieldNumbersOf(table)); }

TExportFieldNumbers ExportFieldNumbersOf(const TDbfTable& table) {
  TExportFieldNumbers fields{};
  for (int i = 0; i < ExchangeFieldCount; ++i) {
    DbfFindField(table, ExchangeFieldNames[i]);
    fields[i] = DbfResult == dbfOk ? int{DbfFieldIndex} : 0;
  }
  return fields;
}

std::string ExportLine(const TDbfTable& table, const TExportFieldNumbers& fields) {
  std::string line;
  line.reserve(176);
  for (int i = 0; i < ExchangeFieldCount; ++i) {
    if (i > 0) line += ',';
    if (fields[i] != 0) line += DbfFieldTextAt(table, fields[i]);
  }
  return line;
}

int WriteExportLines(TDbfTable& table, dos::TTextWriter& out, const TRecordProgress& onRecord) {
  const TExportFieldNumbers fields = ExportFieldNumbersOf(table);
  for (int32_t n = 1; n <= table.RecordCount; ++n) {
    onRecord(n);
    DbfGoto(table, n);
    // A record the file does not hold gives no line (the loader lists
    // none for it either), rather than a line of blanks.
    if (DbfResult != dbfOk) continue;
    if (int error = out.WriteLine(ExportLine(table, fields))) return error;
  }
  return 0;
}

void exchange::TextExport(TWorkspace& app) {
  if (!PassesChecks(app, TCommandChecks::OpenEntries)) return;
  std::string fileName;
  if (!ChooseFile("*.TXT", "ASCII-Export", "~D~ateiname", fileName)) return;
  if (fileName.find('.') == std::string::npos) fileName += ".TXT";
  ExportTextFile(app, fileName);
}

void exchange::ExportTextFile(TWorkspace& app, const std::string& fileName) {
  dos::TTextWriter out;
  // The catalogue being read, or the form file, under any of its names (a
  // link, another spelling, one swapped in at any moment), would be emptied:
  // the file the name holds when it is opened is refused before a byte of
  // it is emptied, as a file that cannot be created.
  const auto kept = [&app](const dos::TBlockFile& opened) { return app.IsCatalogueOrForm(opened); };
  if (out.Create(fileName, kept) != 0) {
    tv::MessageBox("Kann die Datei " + fileName + " nicht öffnen !"_cp, tv::mfError | tv::mfOKButton);
    return;
  }
  int error = 0;
  {
    TProgressWindow progress;
    error = WriteExportLines(*app.DatabaseTable, out,
                             [&](int32_t n) { progress.ShowRecordWhenSeen(n); });
  }
  // Closing writes the last buffered lines.
  const int closed = out.Close();
  if (error == 0) error = closed;
  if (error != 0)
    tv::MessageBox("Fehler beim Schreiben der Datei " + fileName + " !", tv::mfError | tv::mfOKButton);
}
