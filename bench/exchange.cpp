// Data exchange on a large catalogue, each against a plain loop over the
// same bytes in the same run (medians in ms and their ratios):
// - the text export of 32,767 records (ExportTextFile, with its progress
//   window) against writing the same lines through the text-file layer, and
//   against the engine reading the same records;
// - the text import of 10,000 lines into an empty catalogue (ImportTextFile)
//   against reading the same lines, and against the engine appending the
//   same records;
// - packing 32,767 records, half of them deleted (PackDatabase, reload
//   included), against copying the catalogue file.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dbf/catalogschema.h"
#include "dbf/dbf.h"
#include "dos/blockfile.h"
#include "dos/drives.h"
#include "dos/textfile.h"
#include "exchange/exchange.h"
#include "shell/app.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 32767;
constexpr int kImportLines = 10000;
constexpr int kRuns = 5;
constexpr double kGoal = 2.0;
constexpr const char* kCatalogue = "C:\\BENCH.DBF";
constexpr const char* kEmpty = "C:\\LEER.DBF";
constexpr const char* kExport = "C:\\EXPORT.TXT";
constexpr const char* kImport = "C:\\IMPORT.TXT";

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

TExchangeValues ValuesOf(int n) {
  char name[16], dir[40], size[12], remark[32];
  std::snprintf(name, sizeof name, "P%07d.GIF", static_cast<int>((n * 7919L) % 1000003L));
  std::snprintf(dir, sizeof dir, "\\BILDER\\URLAUB\\%04d", n % 1000);
  std::snprintf(size, sizeof size, "%d", 1000 + n);
  std::snprintf(remark, sizeof remark, "Bemerkung %d", n);
  return {name, dir, size, "URLAUB92001", "KISTE 7", "640x480", "256", "GIF87a", remark};
}

bool MakeCatalogue(const char* name, int records, bool halfDeleted) {
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, name);
  if (DbfResult != 0) return false;
  for (int n = 1; n <= records; ++n) {
    DbfAppendBlank(table);
    const TExchangeValues values = ValuesOf(n);
    for (int i = 0; i < ExchangeFieldCount; ++i) DbfSetField(table, ExchangeFieldNames[i], values[i]);
    if (halfDeleted && n % 2 == 0) DbfDelete(table);
  }
  DbfClose(table);
  return DbfResult == 0;
}

std::vector<std::string> ReadLines(const char* name) {
  std::vector<std::string> lines;
  dos::TTextReader in;
  if (in.Open(name) != 0) return lines;
  std::string line;
  while (!in.Eof() && in.ReadLine(line) == 0) lines.push_back(line);
  return lines;
}

// The same lines written plainly.
void WriteLines(const std::vector<std::string>& lines, const char* name) {
  dos::TTextWriter out;
  out.Create(name);
  for (const std::string& line : lines) out.WriteLine(line);
  out.Close();
}

// The engine reading what the export reads.
size_t EngineRead() {
  TDbfTable table;
  DbfOpen(table, kCatalogue);
  size_t bytes = 0;
  for (int32_t n = 1; n <= table.RecordCount; ++n) {
    DbfGoto(table, n);
    for (std::string_view field : ExchangeFieldNames) bytes += DbfGetField(table, field).size();
  }
  DbfClose(table);
  return bytes;
}

// The engine appending what the import appends.
void EngineAppend(const std::vector<TExchangeValues>& rows) {
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, "C:\\APPEND.DBF");
  for (const TExchangeValues& values : rows) {
    DbfAppendBlank(table);
    for (int i = 0; i < ExchangeFieldCount; ++i) DbfSetField(table, ExchangeFieldNames[i], values[i]);
  }
  DbfClose(table);
}

void CopyFile(const char* from, const char* to) {
  dos::TBlockFile in, out;
  in.Open(from, dos::OpenMode::ReadOnly);
  out.Create(to);
  std::vector<char> block(256 * 1024);
  uint64_t offset = 0;
  for (size_t got = 0; in.ReadSomeAt(offset, block.data(), block.size(), got) == 0 && got > 0;) {
    out.WriteAt(offset, block.data(), got);
    offset += got;
  }
  out.Close();
}

void Report(const char* what, double measured, const char* base, double baseline, bool goal) {
  std::printf("  %-44s %8.2f ms, %-34s %8.2f ms, ratio %5.2f%s\n", what, measured, base, baseline,
              measured / baseline, goal && measured / baseline > kGoal ? "  OVER" : "");
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "grdex-bench-exchange-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path root = fs::canonical(pattern);
  const fs::path saved = fs::current_path();
  fs::current_path(root);
  dos::ConfigureDrives("C=" + root.string());
  int status = 0;
  {
    tv::TVirtualDriver term;
    TCatalogApp app(term);
    std::vector<double> exportMs, writeMs, readMs, importMs, lineReadMs, appendMs, packMs, writePackMs, copyMs;
    int imported = 0, packed = 0;
    if (!MakeCatalogue(kCatalogue, kRecords, false)) status = 1;
    for (int run = 0; status == 0 && run < kRuns; ++run) {
      // Export.
      term.Key("Enter");  // the loader's message
      app.LoadDatabase(kCatalogue);
      auto start = std::chrono::steady_clock::now();
      app.ExportTextFile(kExport);
      exportMs.push_back(Since(start));
      const std::vector<std::string> lines = ReadLines(kExport);
      start = std::chrono::steady_clock::now();
      WriteLines(lines, "C:\\PLAIN.TXT");
      writeMs.push_back(Since(start));
      start = std::chrono::steady_clock::now();
      EngineRead();
      readMs.push_back(Since(start));

      // Import: the first 10,000 lines of the export.
      const std::vector<std::string> first(lines.begin(), lines.begin() + kImportLines);
      WriteLines(first, kImport);
      std::vector<TExchangeValues> rows(first.size());
      for (size_t i = 0; i < first.size(); ++i) SplitImportLine(first[i], rows[i]);
      MakeCatalogue(kEmpty, 0, false);
      term.Key("Enter");
      app.LoadDatabase(kEmpty);
      term.Key("Enter");  // the import's closing count
      start = std::chrono::steady_clock::now();
      app.ImportTextFile(kImport);
      importMs.push_back(Since(start));
      imported = app.EntryList->Count();
      start = std::chrono::steady_clock::now();
      ReadLines(kImport);
      lineReadMs.push_back(Since(start));
      start = std::chrono::steady_clock::now();
      EngineAppend(rows);
      appendMs.push_back(Since(start));

      // Pack.
      MakeCatalogue("C:\\HALB.DBF", kRecords, true);
      term.Key("Enter");
      app.LoadDatabase("C:\\HALB.DBF");
      start = std::chrono::steady_clock::now();
      WritePackedTable(*app.DatabaseTable, "C:\\WORK.DBF", [](int32_t) {});
      writePackMs.push_back(Since(start));
      term.Key("Enter");  // the reload's message
      start = std::chrono::steady_clock::now();
      app.PackDatabase();
      packMs.push_back(Since(start));
      packed = app.DatabaseTable->RecordCount;
      MakeCatalogue("C:\\HALB.DBF", kRecords, true);
      start = std::chrono::steady_clock::now();
      CopyFile("C:\\HALB.DBF", "C:\\KOPIE.DBF");
      copyMs.push_back(Since(start));
      app.EmergencyClose();
    }
    if (status == 0) {
      std::printf("text export of %d records, text import of %d lines, pack of %d records (half deleted)\n",
                  kRecords, kImportLines, kRecords);
      Report("ExportTextFile", Median(exportMs), "writing the same lines", Median(writeMs), false);
      Report("ExportTextFile", Median(exportMs), "engine reading the records", Median(readMs), true);
      Report("ImportTextFile", Median(importMs), "reading the same lines", Median(lineReadMs), false);
      Report("ImportTextFile", Median(importMs), "engine appending the records", Median(appendMs), true);
      Report("PackDatabase (reload included)", Median(packMs), "copying the file", Median(copyMs), false);
      Report("WritePackedTable alone", Median(writePackMs), "copying the file", Median(copyMs), false);
      if (imported != kImportLines || packed != (kRecords + 1) / 2) {
        std::fprintf(stderr, "imported %d, packed %d\n", imported, packed);
        status = 1;
      }
    } else {
      std::fputs("cannot write the catalogue\n", stderr);
    }
    app.EmergencyClose();
  }
  fs::current_path(saved);
  dos::ConfigureDrivesFromEnvironment();
  fs::remove_all(root);
  return status;
}
