// Foreign tables from outside: arbitrary bytes opened as a table and read
// backwards through a field mapping, as the foreign table import reads them.
// The first 90 bytes, when there are that many, are the nine mapping names
// (ten bytes each, cut at a zero byte); the rest is the table file.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "dbf/dbf.h"
#include "dos/blockfile.h"
#include "dos/paths.h"
#include "exchange/exchange.h"

namespace {

constexpr size_t kNameBytes = 10;
constexpr size_t kMappingBytes = ExchangeFieldCount * kNameBytes;

struct TWorkFile {
  std::string hostPath, dosPath;
};

const TWorkFile* WorkFile() {
  static TWorkFile file;
  static const bool ready = [] {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return false;
    file.hostPath = std::string(cwd) + "/M" + std::to_string(getpid() % 10000000) + ".DBF";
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
  TFieldMapping mapping = DefaultFieldMapping();
  if (size >= kMappingBytes) {
    for (int i = 0; i < ExchangeFieldCount; ++i) {
      const char* name = reinterpret_cast<const char*>(data) + i * kNameBytes;
      mapping.Names[i] = std::string(name, strnlen(name, kNameBytes));
    }
    data += kMappingBytes;
    size -= kMappingBytes;
  }
  {
    dos::TBlockFile file;
    if (file.CreateHost(work->hostPath) != 0 || file.WriteAt(0, data, size) != 0) abort();
  }
  TDbfTable foreign;
  DbfOpen(foreign, work->dosPath);
  // Every record takes at least its flag byte: no more than size records
  // can be read, whatever the header says.
  const int32_t last = static_cast<int32_t>(std::min<int64_t>(foreign.RecordCount, int64_t(size) + 1));
  for (int32_t n = last; n > 0; --n) {
    DbfGoto(foreign, n);
    if (DbfResult != dbfOk) continue;
    DbfIsDeleted(foreign);
    const TExchangeValues values = MappedValues(foreign, mapping);
    for (int i = 0; i < ExchangeFieldCount; ++i) {
      if (values[i].size() > 255) abort();
      // A name the table lacks gives nothing.
      if (mapping.Names[i].length == 0 && !values[i].empty()) abort();
    }
  }
  DbfClose(foreign);
  return 0;
}
