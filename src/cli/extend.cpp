#include "cli/extend.h"

#include "cli/catalogue.h"
#include "cli/progress.h"
#include "dos/dospath.h"
#include "entry/catalogschema.h"
#include "entry/extend.h"
#include "entry/worktable.h"

namespace {

// Closes the table when it goes; closing the catalogue after the replace
// lets go of the old file's lock only once the new file holds the name.
struct TClosingTable {
  ~TClosingTable() { DbfClose(table); }
  TDbfTable table;
};

std::string EntriesExtendedLine(int32_t count) {
  return std::to_string(count) + (count == 1 ? " entry" : " entries") + " extended\n";
}

}  // namespace

int RunExtend(const TCliArgs& args, TCliStreams& io) {
  const std::string& given = args.Catalogues.front();
  auto say = [&](const std::string& text) { SayError(io.err, args.CommandName, text); };
  std::string dosPath;
  if (const int error = ExistingFileDosPath(given, dosPath)) {
    say(OpenFailure(given, error));
    return 2;
  }
  TClosingTable catalogue;
  if (const std::vector<std::string> refusal = OpenCatalogueToWrite(catalogue.table, dosPath, given);
      !refusal.empty()) {
    for (const std::string& line : refusal) say(line);
    return 2;
  }
  if (IsExtendedCatalogue(catalogue.table)) {
    say("cannot extend " + given + ": already an extended catalogue");
    return 2;
  }
  // Beside the catalogue, so the rename stays on its file system; never the
  // catalogue itself (made afresh, it would take its place).
  const std::string workName =
      dosPath.substr(0, dos::DosNameStart(dosPath, dos::kWrittenSeparators)) + PackWorkFileName;
  if (catalogue.table.TableFile.IsSameFileAs(workName)) {
    say("cannot extend " + given + ": the work file needs its name (rename the catalogue first)");
    return 2;
  }
  TClosingTable work;
  int written = 0;
  {
    TProgressLine progress(io.err);
    const int32_t count = catalogue.table.RecordCount;
    written = WriteExtendedTable(catalogue.table, work.table, workName, [&](int32_t n) {
      progress.Show("Extending " + std::to_string(n) + " of " + std::to_string(count));
    });
  }
  if (written == ExtendTooManyFields) {
    say("cannot extend " + given + ": its fields and the extended ones are more than the " +
        std::to_string(DbfMaxFields) + " a table holds");
    return 2;
  }
  if (written != 0) {
    say("cannot extend " + given + ": " + ErrorText(written));
    return 2;
  }
  const int32_t records = work.table.RecordCount;
  if (const int replaced = ReplaceByWorkTable(catalogue.table, dosPath, work.table, workName)) {
    say("cannot extend " + given + ": " +
        (replaced == CatalogueNameLost ? std::string("another file took its name meanwhile")
                                       : ErrorText(replaced)));
    return 2;
  }
  io.err.Write(EntriesExtendedLine(records));
  return 0;
}
