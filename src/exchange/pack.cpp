// "Datei packen": the live records are copied into the work table, which
// then takes the catalogue's place in one atomic step, and the catalogue is
// loaded again under its new record numbers.
#include "dbf/catalogschema.h"
#include "dos/paths.h"
#include "dos/replacefile.h"
#include "exchange/exchange.h"
#include "shell/app.h"
#include "shell/dispatch.h"
#include "shell/progress.h"
#include "tv/collection.h"
#include "tv/msgbox.h"

namespace {

// Records that lie wholly beyond the end of the file: a header that
// announces more than the file holds (a copy cut short).
int32_t RecordsInFile(TDbfTable& table) {
  uint64_t size = 0;
  if (table.TableFile.Size(size) != 0 || table.RecordLength == 0) return table.RecordCount;
  const uint64_t start = table.DataStart > 0 ? table.DataStart - 1u : 0u;
  if (size <= start) return 0;
  const uint64_t held = (size - start) / table.RecordLength;
  return held < static_cast<uint64_t>(table.RecordCount) ? static_cast<int32_t>(held)
                                                         : table.RecordCount;
}

bool CopyRecord(TDbfTable& catalogue, TDbfTable& work) {
  DbfAppendBlank(work);
  if (DbfResult != dbfOk) return false;
  for (const TCatalogFieldDef& field : CatalogSchema) {
    DbfSetField(work, field.Name, DbfGetField(catalogue, field.Name));
    if (DbfResult != dbfOk) return false;
  }
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::string fullA, fullB;
  return dos::ExpandPath(a, fullA) == 0 && dos::ExpandPath(b, fullB) == 0 && fullA == fullB;
}

void ReportPackFailure() {
  tv::MessageBox("Fehler beim Packen der Datei !", tv::mfError | tv::mfOKButton);
}

}  // namespace

bool WritePackedTable(TDbfTable& catalogue, const std::string& workName,
                      const TRecordProgress& onRecord) {
  TDbfTable work;
  SetCatalogSchema(work);
  DbfCreate(work, workName);
  bool ok = DbfResult == dbfOk;
  const int32_t inFile = RecordsInFile(catalogue);
  for (int32_t n = 1; ok && n <= catalogue.RecordCount; ++n) {
    DbfGoto(catalogue, n);
    onRecord(n);
    if (n > inFile) continue;
    // A record that cannot be read must not turn into a blank one.
    if (DbfResult != dbfOk) {
      ok = false;
      break;
    }
    const bool deleted = DbfIsDeleted(catalogue);
    if (DbfResult != dbfOk) {
      ok = false;
      break;
    }
    if (!deleted) ok = CopyRecord(catalogue, work);
  }
  DbfClose(work);
  return ok && DbfResult == dbfOk;
}

void TCatalogApp::PackDatabase() {
  if (!PassesChecks(*this, TCommandChecks::OpenEntries)) return;
  // The work table must not be the catalogue itself: creating it would
  // empty the catalogue.
  if (SameFile(PackWorkFileName, DatabaseFileName)) {
    ReportPackFailure();
    return;
  }
  bool written = false;
  {
    TProgressWindow progress;
    written = WritePackedTable(*DatabaseTable, PackWorkFileName,
                               [&](int32_t n) { progress.ShowRecord(n); });
  }
  if (!written) {
    // A half-written work table is of no use; on a full disk it takes the
    // room the user needs.
    dos::DeleteFile(PackWorkFileName);
    ReportPackFailure();
    return;
  }
  const std::string fileName = DatabaseFileName;
  CloseDatabase();
  // The catalogue is never deleted first: the packed table replaces it in one
  // step, or the old file stays as it was.
  if (dos::ReplaceFile(PackWorkFileName, fileName) != 0) {
    ReportPackFailure();
    return;
  }
  LoadDatabase(fileName);
  ShowEntryCount();
}
