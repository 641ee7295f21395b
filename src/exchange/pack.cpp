// "Datei packen": the live records are copied into the work table, which
// then takes the catalogue's place in one atomic step, and the catalogue is
// loaded again under its new record numbers.
#include <algorithm>
#include <string_view>
#include <vector>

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

// The live records gather in blocks of about 64 KiB, and each block goes to
// the work table in one write: the table only takes the catalogue's place
// once it is complete and synced, so nothing is gained by writing record
// after record.
class TPackedRecords {
 public:
  explicit TPackedRecords(TDbfTable& work)
      : work_(work), perBlock_(std::max<size_t>(1, kBlockBytes / std::max<size_t>(1, work.RecordLength))) {
    block_.reserve(perBlock_ * work.RecordLength);
  }

  // Every field, by number: the work table has the catalogue's fields, in
  // its order, whatever made them (and names that repeat in one of other
  // making). Each value is cut or blank-padded to the work table's field,
  // as setting it would (its length differs only for a foreign date or
  // logical field).
  bool Add(const TDbfTable& catalogue) {
    const size_t at = block_.size();
    block_.resize(at + work_.RecordLength, ' ');
    for (int field = 1; field <= catalogue.FieldCount; ++field) {
      const std::string_view value = DbfFieldTextAt(catalogue, field);
      const TDbfFieldDef& def = work_.Fields[field];
      std::copy_n(value.data(), std::min<size_t>(value.size(), def.Length), block_.data() + at + 1 + def.Offset);
    }
    return block_.size() < perBlock_ * work_.RecordLength || Write();
  }

  // The records gathered so far, in one write.
  bool Write() {
    const auto count = static_cast<int32_t>(block_.size() / work_.RecordLength);
    DbfAppendRecords(work_, block_.data(), count);
    block_.clear();
    return DbfResult == dbfOk;
  }

 private:
  static constexpr size_t kBlockBytes = 64 * 1024;
  TDbfTable& work_;
  size_t perBlock_;
  std::vector<uint8_t> block_;
};

void ReportPackFailure() {
  tv::MessageBox("Fehler beim Packen der Datei !", tv::mfError | tv::mfOKButton);
}

}  // namespace

bool WritePackedTable(TDbfTable& catalogue, TDbfTable& work, const std::string& workName,
                      const TRecordProgress& onRecord) {
  bool ok = CreateWorkTableOfItsFields(catalogue, work, workName);
  const int32_t inFile = RecordsInFile(catalogue);
  // A record that cannot be read must not turn into a blank one; those the
  // file does not hold at all are no records to keep.
  const TDbfWalkHooks hooks{.reached = onRecord, .stopAtUnreadable = [&](int32_t n) { return n <= inFile; }};
  if (ok) {
    TPackedRecords packed(work);
    ok = DbfForEachLive(catalogue, DbfAllRecords(catalogue), [&](int32_t) { return packed.Add(catalogue); },
                        hooks) &&
         packed.Write();
  }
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
