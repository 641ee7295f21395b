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
// Then, per stored entry, the time and the file calls (the read and write
// system calls the kernel counts for the process in /proc/self/io) of the
// engine's append, the text import, the table import of 10,000 records and
// the pack.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "benchtable.h"
#include "dos/blockfile.h"
#include "dos/textfile.h"
#include "exchange/exchange.h"
#include "shell/app.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"

using namespace benchtable;

namespace {

constexpr int kRecords = kMaxRecords;
constexpr int kImportLines = 10000;
constexpr int kRuns = 5;
constexpr double kGoal = 2.0;
constexpr const char* kCatalogue = "C:\\BENCH.DBF";
constexpr const char* kEmpty = "C:\\LEER.DBF";
constexpr const char* kExport = "C:\\EXPORT.TXT";
constexpr const char* kImport = "C:\\IMPORT.TXT";

TExchangeValues ValuesOf(int n) {
  char dir[40], size[12], remark[32];
  std::snprintf(dir, sizeof dir, "\\BILDER\\URLAUB\\%04d", n % 1000);
  std::snprintf(size, sizeof size, "%d", 1000 + n);
  std::snprintf(remark, sizeof remark, "Bemerkung %d", n);
  return {ScatteredName(n), dir, size, "URLAUB92001", "KISTE 7", "640x480", "256", "GIF87a", remark};
}

bool MakeCatalogue(const char* name, int records, bool halfDeleted) {
  return WriteCatalogue(name, records, [halfDeleted](TDbfTable& table, int n) {
    const TExchangeValues values = ValuesOf(n);
    for (int i = 0; i < ExchangeFieldCount; ++i) DbfSetField(table, ExchangeFieldNames[i], values[i]);
    if (halfDeleted && n % 2 == 0) DbfDelete(table);
  });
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

// Read and write system calls of the process so far (syscr, syscw).
struct TFileCalls {
  uint64_t reads = 0, writes = 0;
};

TFileCalls FileCallsNow() {
  TFileCalls calls;
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "syscr:") calls.reads = value;
    if (key == "syscw:") calls.writes = value;
  }
  return calls;
}

// The time (ms) and the file calls one piece of work takes.
struct TCost {
  double ms = 0;
  TFileCalls calls;
};

TCost CostOf(const std::function<void()>& work) {
  const TFileCalls before = FileCallsNow();
  TCost cost;
  cost.ms = MsOf(work);
  const TFileCalls after = FileCallsNow();
  cost.calls = {after.reads - before.reads, after.writes - before.writes};
  return cost;
}

// Median time and the calls of the last run (they are the same every run),
// per stored entry.
void ReportPerEntry(const char* what, const std::vector<TCost>& costs, int entries) {
  std::vector<double> ms;
  for (const TCost& c : costs) ms.push_back(c.ms);
  const TFileCalls calls = costs.back().calls;
  std::printf("  %-44s %7.2f us, %6.2f reads + %6.2f writes per stored entry (%d entries)\n", what,
              Median(ms) * 1000.0 / entries, double(calls.reads) / entries, double(calls.writes) / entries,
              entries);
}

void Report(const char* what, double measured, const char* base, double baseline, bool goal) {
  std::printf("  %-44s %8.2f ms, %-34s %8.2f ms, ratio %5.2f%s\n", what, measured, base, baseline,
              measured / baseline, goal && measured / baseline > kGoal ? "  OVER" : "");
}

}  // namespace

int main() {
  TScratchDrive drive("grdex-bench-exchange");
  if (!drive.Ready()) return 1;
  int status = 0;
  {
    tv::TVirtualDriver term;
    TCatalogApp app(term);
    std::vector<double> exportMs, writeMs, readMs, importMs, lineReadMs, appendMs, packMs, writePackMs, copyMs;
    std::vector<TCost> importCost, appendCost, tableImportCost, packCost, writePackCost;
    int imported = 0, packed = 0, tableImported = 0;
    if (!MakeCatalogue(kCatalogue, kRecords, false)) status = 1;
    for (int run = 0; status == 0 && run < kRuns; ++run) {
      // Export.
      term.Key("Enter");  // the loader's message
      app.LoadDatabase(kCatalogue);
      exportMs.push_back(MsOf([&] { app.ExportTextFile(kExport); }));
      const std::vector<std::string> lines = ReadLines(kExport);
      writeMs.push_back(MsOf([&] { WriteLines(lines, "C:\\PLAIN.TXT"); }));
      readMs.push_back(MsOf([&] { EngineRead(); }));

      // Import: the first 10,000 lines of the export.
      const std::vector<std::string> first(lines.begin(), lines.begin() + kImportLines);
      WriteLines(first, kImport);
      std::vector<TExchangeValues> rows(first.size());
      for (size_t i = 0; i < first.size(); ++i) SplitImportLine(first[i], rows[i]);
      MakeCatalogue(kEmpty, 0, false);
      term.Key("Enter");
      app.LoadDatabase(kEmpty);
      term.Key("Enter");  // the import's closing count
      importCost.push_back(CostOf([&] { app.ImportTextFile(kImport); }));
      importMs.push_back(importCost.back().ms);
      imported = app.EntryList->Count();
      lineReadMs.push_back(MsOf([&] { ReadLines(kImport); }));
      appendCost.push_back(CostOf([&] { EngineAppend(rows); }));
      appendMs.push_back(appendCost.back().ms);

      // Table import: the big catalogue into an empty one, up to the limit.
      app.EmergencyClose();
      MakeCatalogue(kEmpty, 0, false);
      term.Key("Enter");
      app.LoadDatabase(kEmpty);
      term.Key("Enter");  // the import's closing count
      tableImportCost.push_back(CostOf([&] { app.ImportForeignTable(kCatalogue, DefaultFieldMapping()); }));
      tableImported = app.EntryList->Count();

      // Pack.
      MakeCatalogue("C:\\HALB.DBF", kRecords, true);
      term.Key("Enter");
      app.LoadDatabase("C:\\HALB.DBF");
      writePackCost.push_back(CostOf([&] {
        TDbfTable work;
        WritePackedTable(*app.DatabaseTable, work, "C:\\WORK.DBF", [](int32_t) {});
        DbfClose(work);
      }));
      writePackMs.push_back(writePackCost.back().ms);
      term.Key("Enter");  // the reload's message
      packCost.push_back(CostOf([&] { app.PackDatabase(); }));
      packMs.push_back(packCost.back().ms);
      packed = app.DatabaseTable->RecordCount;
      app.EmergencyClose();
      MakeCatalogue("C:\\HALB.DBF", kRecords, true);
      copyMs.push_back(MsOf([&] { CopyFile("C:\\HALB.DBF", "C:\\KOPIE.DBF"); }));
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
      std::printf("per stored entry: time (median) and file calls\n");
      ReportPerEntry("engine append (DbfAppendBlank + 9 DbfSetField)", appendCost, kImportLines);
      ReportPerEntry("ImportTextFile", importCost, imported);
      ReportPerEntry("ImportForeignTable", tableImportCost, tableImported);
      ReportPerEntry("PackDatabase (reload included)", packCost, packed);
      ReportPerEntry("WritePackedTable alone", writePackCost, packed);
      if (imported != kImportLines || packed != (kRecords + 1) / 2 || tableImported != kImportLines) {
        std::fprintf(stderr, "imported %d, packed %d, table import %d\n", imported, packed, tableImported);
        status = 1;
      }
    } else {
      std::fputs("cannot write the catalogue\n", stderr);
    }
    app.EmergencyClose();
  }
  return status;
}
