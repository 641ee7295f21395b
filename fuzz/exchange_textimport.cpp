// Import text files from outside: arbitrary bytes read line by line as the
// text import reads them, each line split into the nine values of an entry
// and stored into a catalogue.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "dbf/dbf.h"
#include "dos/blockfile.h"
#include "dos/paths.h"
#include "dos/textfile.h"
#include "entry/catalogschema.h"
#include "exchange/exchange.h"
#include "tv/collection.h"

namespace {

// The input file and the catalogue live in the working directory (a scratch
// directory when run by the fuzz script).
struct TWorkFiles {
  std::string textHost, catalogueHost, catalogueDos;
};

const TWorkFiles* WorkFiles() {
  static TWorkFiles files;
  static const bool ready = [] {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return false;
    const std::string stem = std::string(cwd) + "/I" + std::to_string(getpid() % 1000000);
    files.textHost = stem + ".TXT";
    files.catalogueHost = stem + ".DBF";
    dos::TBlockFile created;
    if (created.CreateHost(files.catalogueHost) != 0) return false;
    created.Close();
    if (dos::DosPathOfHost(files.catalogueHost, files.catalogueDos) != 0) return false;
    atexit([] {
      unlink(files.textHost.c_str());
      unlink(files.catalogueHost.c_str());
    });
    return true;
  }();
  return ready ? &files : nullptr;
}

// What a split line must satisfy: no value holds a comma, and the values
// joined by commas are the front of the line.
void CheckSplit(const std::string& line) {
  TExchangeValues values;
  const bool imported = SplitImportLine(line, values);
  if (imported != (!line.empty() && CountCommas(line) >= 8)) abort();
  if (!imported) return;
  std::string joined;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i].find(',') != std::string::npos) abort();
    if (i > 0) joined += ',';
    joined += values[i];
  }
  if (line.compare(0, joined.size(), joined) != 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TWorkFiles* work = WorkFiles();
  if (!work) abort();
  {
    dos::TBlockFile file;
    if (file.CreateHost(work->textHost) != 0 || file.WriteAt(0, data, size) != 0) abort();
  }
  dos::TTextReader in;
  if (in.OpenHost(work->textHost) != 0) abort();
  std::string line;
  while (!in.Eof()) {
    if (in.ReadLine(line) != 0) abort();
    if (line.size() > dos::TTextReader::kMaxLine) abort();
    CheckSplit(line);
  }
  in.Close();

  // The whole import into a fresh catalogue: every stored line has its
  // record and its entry line.
  TDbfTable catalogue;
  SetCatalogSchema(catalogue);
  DbfCreate(catalogue, work->catalogueDos);
  if (DbfResult != 0) abort();
  tv::TStringCollection list(100, 100, true);
  if (in.OpenHost(work->textHost) != 0) abort();
  int counter = 0;
  const TImportResult result = ImportTextLines(in, catalogue, list, counter, [](int32_t) {});
  if (result.readError != 0 || result.store != TStoreResult::Stored) abort();
  if (counter != list.Count() || counter != catalogue.RecordCount) abort();
  DbfClose(catalogue);
  return 0;
}
