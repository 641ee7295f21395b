// "Datei packen": the live records are copied into the work table, which
// then takes the catalogue's place in one atomic step, and the catalogue is
// loaded again under its new record numbers.
#include "catalog/catalog.h"
#include "catalog/handlers.h"
#include "dbf/dbfwalk.h"
#include "dos/blockfile.h"
#include "dos/replacefile.h"
#include "entry/catalogschema.h"
#include "exchange/exchange.h"
#include "exchange/handlers.h"
#include "tv/collection.h"
#include "tv/msgbox.h"
#include "workspace/commandchecks.h"
#include "workspace/progress.h"
#include "workspace/workspace.h"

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
    DbfSetField(work, field.Name, DbfFieldText(catalogue, field.Name));
    if (DbfResult != dbfOk) return false;
  }
  DbfFlush(work);
  return DbfResult == dbfOk;
}

void ReportPackFailure() {
  tv::MessageBox("Fehler beim Packen der Datei !", tv::mfError | tv::mfOKButton);
}

// A work table that will not take the catalogue's place goes, unless its
// name no longer holds it (another program's file is not ours to delete).
void DiscardWorkTable(TDbfTable& work, const std::string& workName) {
  const bool ours = work.TableFile.IsSameFileAs(workName);
  DbfClose(work);
  if (ours) dos::DeleteFile(workName);
}

}  // namespace

bool WritePackedTable(TDbfTable& catalogue, TDbfTable& work, const std::string& workName,
                      const TRecordProgress& onRecord) {
  SetCatalogSchema(work);
  // Made exclusively, so never the catalogue; asked all the same, as every
  // writer asks about the file it opened.
  DbfCreateFresh(work, workName,
                 [&](const dos::TBlockFile& opened) { return opened.IsSameFile(catalogue.TableFile); });
  bool ok = DbfResult == dbfOk;
  const int32_t inFile = RecordsInFile(catalogue);
  // A record that cannot be read must not turn into a blank one; those the
  // file does not hold at all are no records to keep.
  const TDbfWalkHooks hooks{.reached = onRecord, .stopAtUnreadable = [&](int32_t n) { return n <= inFile; }};
  if (ok)
    ok = DbfForEachLive(
        catalogue, DbfAllRecords(catalogue), [&](int32_t) { return CopyRecord(catalogue, work); }, hooks);
  // A half-written work table is of no use; on a full disk it takes the
  // room the user needs.
  if (!ok) DiscardWorkTable(work, workName);
  return ok;
}

void exchange::PackDatabase(TWorkspace& app) {
  if (!PassesChecks(app, TCommandChecks::OpenEntries)) return;
  // The work table must not be the catalogue itself (its name, another
  // spelling of it, a link to it): making it afresh would take the
  // catalogue's place.
  if (app.DatabaseTable->TableFile.IsSameFileAs(PackWorkFileName)) {
    ReportPackFailure();
    return;
  }
  TDbfTable work;
  bool written = false;
  {
    TProgressWindow progress;
    written = WritePackedTable(*app.DatabaseTable, work, PackWorkFileName,
                               [&](int32_t n) { progress.ShowRecordWhenSeen(n); });
  }
  if (!written) {
    ReportPackFailure();
    return;
  }
  const std::string fileName = app.DatabaseFileName;
  // Only the catalogue that was packed is replaced: its name must still hold
  // it (the file under it may have been swapped since it was opened).
  if (!app.DatabaseTable->TableFile.IsSameFileAs(fileName)) {
    DiscardWorkTable(work, PackWorkFileName);
    ReportPackFailure();
    return;
  }
  // The packed table takes the catalogue's place in one step while this
  // program still holds both: the catalogue's lock until the old file has
  // lost its name, the work table's (the packed file's) from its creation on.
  // No other program can open the catalogue in between.
  const int replaced = dos::ReplaceFile(PackWorkFileName, fileName, &work.TableFile);
  // The packed table stays under its own name when it could not take the
  // catalogue's. Where the file system keeps no locks, the lock file beside
  // the catalogue's name stays where it is, the packed table's now.
  if (replaced != 0) DbfClose(work);
  else work.TableFile.TakeLockFileOf(app.DatabaseTable->TableFile);
  catalog::CloseDatabase(app);
  if (replaced != 0) {
    ReportPackFailure();
    return;
  }
  // Loaded again from the handle that holds the lock: the file is read
  // afresh, the lock never let go.
  DbfReopen(work);
  if (!work.TableFile.IsOpen()) {
    ReportCannotOpen(fileName);
    app.ShowEntryCount();
    return;
  }
  *app.DatabaseTable = std::move(work);
  ListOpenedCatalogue(app, fileName);
  app.ShowEntryCount();
}
