// "Datei packen": the live records are copied into the work table, which
// then takes the catalogue's place in one atomic step, and the catalogue is
// loaded again under its new record numbers.
#include "catalog/catalog.h"
#include "catalog/handlers.h"
#include "dbf/dbfwalk.h"
#include "entry/catalogschema.h"
#include "exchange/exchange.h"
#include "exchange/handlers.h"
#include "entry/worktable.h"
#include "tv/collection.h"
#include "tv/msgbox.h"
#include "workspace/commandchecks.h"
#include "workspace/progress.h"
#include "workspace/workspace.h"

namespace {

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

}  // namespace

bool WritePackedTable(TDbfTable& catalogue, TDbfTable& work, const std::string& workName,
                      const TRecordProgress& onRecord) {
  bool ok = CreateWorkTable(catalogue, work, workName, CatalogSchema);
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
  // Only the catalogue that was packed is replaced, while this program
  // still holds both tables.
  const int replaced = ReplaceByWorkTable(*app.DatabaseTable, fileName, work, PackWorkFileName);
  if (replaced == CatalogueNameLost) {
    ReportPackFailure();
    return;
  }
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
