// Table files from outside: open arbitrary bytes, read every record and
// field, then append to the table and write into it.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "dbf/dbf.h"
#include "dos/blockfile.h"
#include "dos/paths.h"

namespace {

// The input goes into a file of this process in the working directory (a
// scratch directory when run by the fuzz script), opened by its DOS path.
struct TWorkFile {
  std::string hostPath, dosPath;
};

const TWorkFile* WorkFile() {
  static TWorkFile file;
  static const bool ready = [] {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return false;
    file.hostPath = std::string(cwd) + "/F" + std::to_string(getpid() % 10000000) + ".DBF";
    dos::TBlockFile created;
    if (created.CreateHost(file.hostPath) != 0 || dos::DosPathOfHost(file.hostPath, file.dosPath) != 0)
      return false;
    atexit([] { unlink(file.hostPath.c_str()); });
    return true;
  }();
  return ready ? &file : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TWorkFile* work = WorkFile();
  if (!work) abort();
  {
    dos::TBlockFile file;
    if (file.CreateHost(work->hostPath) != 0 || file.WriteAt(0, data, size) != 0) abort();
  }
  TDbfTable table;
  DbfOpen(table, work->dosPath);
  // A refused file leaves a cleared handle; an opened one has every field
  // inside the record buffer.
  if (!table.TableFile.IsOpen() && (table.FieldCount != 0 || !table.RecordBuffer.empty())) abort();
  for (int i = 1; i <= table.FieldCount; ++i)
    if (table.Fields[i].Offset + size_t{table.Fields[i].Length} > table.RecordBuffer.size()) abort();

  // Every record takes at least its flag byte, so no more than size records
  // can be in the file, whatever count the header announces.
  const int64_t records = std::min<int64_t>(table.RecordCount, static_cast<int64_t>(size) + 1);
  for (int32_t n = 1; n <= records; ++n) {
    DbfGoto(table, n);
    DbfIsDeleted(table);
    for (int i = 1; i <= table.FieldCount; ++i) {
      const std::string value = DbfGetField(table, table.Fields[i].Name);
      if (value.size() > table.Fields[DbfFieldIndex].Length) abort();  // the first of a name wins
    }
  }
  DbfGoto(table, 1);
  for (int steps = 0; steps < 64 && !DbfEof; ++steps) DbfSkip(table);

  DbfAppendBlank(table);
  for (int i = 1; i <= table.FieldCount; ++i) DbfSetField(table, table.Fields[i].Name, "fuzz value");
  DbfDelete(table);
  DbfClose(table);
  return 0;
}
