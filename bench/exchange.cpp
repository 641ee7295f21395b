// Data exchange and packing, each command as the user runs it (on the
// virtual terminal, whose waits cost nothing) against its floor in the same
// run (medians in ms, their ratio, the goal and the load):
// - "Datei packen" of 32,767 records, half of them deleted (PackDatabase, the
//   reload included), against reading each record once, writing the live
//   ones once into a new file, syncing it and putting it in the old one's
//   place;
// - "ASCII-Import" of 10,000 lines into an empty catalogue (ImportTextFile)
//   against reading the same lines and writing the same table once (one
//   write per record, the header at the end); and 10,000 lines against
//   1,000, which costs ten times as much when the import is linear;
// - "DBF-Import" of a table of 10,000 records (ImportForeignTable) against
//   reading each foreign record once and writing the same table once; and
//   10,000 records against 1,000;
// - the text export of 32,767 records, for comparison, against writing the
//   same lines and against the engine reading the records.
// Then, per stored entry, the time and the file calls (the read and write
// system calls the kernel counts for the process in /proc/self/io) of the
// engine's append, the text import, the table import and the pack.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "benchfloor.h"
#include "benchtable.h"
#include "dos/textfile.h"
#include "exchange/exchange.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"

using namespace benchtable;
using namespace benchfloor;

namespace {

constexpr int kRecords = kMaxRecords;
constexpr int kImportLines = 10000;
constexpr int kSmallImport = 1000;
constexpr int kRuns = 9;
constexpr double kPackGoal = 2.0;
constexpr double kImportGoal = 3.0;
constexpr double kGrowthGoal = 11.0;
constexpr double kExportGoal = 2.0;

TExchangeValues ValuesOf(int n) {
  char dir[40], size[12], remark[32];
  std::snprintf(dir, sizeof dir, "\\BILDER\\URLAUB\\%04d", n % 1000);
  std::snprintf(size, sizeof size, "%d", 1000 + n);
  std::snprintf(remark, sizeof remark, "Bemerkung %d", n);
  return {ScatteredName(n), dir, size, "URLAUB92001", "KISTE 7", "640x480", "256", "GIF87a", remark};
}

bool MakeCatalogue(const std::string& name, int records, bool halfDeleted) {
  return WriteCatalogue(name.c_str(), records, [halfDeleted](TDbfTable& table, int n) {
    const TExchangeValues values = ValuesOf(n);
    for (int i = 0; i < ExchangeFieldCount; ++i) DbfSetField(table, ExchangeFieldNames[i], values[i]);
    if (halfDeleted && n % 2 == 0) DbfDelete(table);
  });
}

std::string ImportLine(int n) {
  const TExchangeValues values = ValuesOf(n);
  std::string line;
  for (int i = 0; i < ExchangeFieldCount; ++i) line += (i > 0 ? "," : "") + values[i];
  return line;
}

void WriteLines(const std::string& name, int lines) {
  dos::TTextWriter out;
  out.Create(name);
  for (int n = 1; n <= lines; ++n) out.WriteLine(ImportLine(n));
  out.Close();
}

// Exchange fields in the order of the catalogue's record.
constexpr int kRecordOrder[ExchangeFieldCount] = {0, 1, 3, 4, 2, 5, 6, 7, 8};

// ---- Floors

// Reads each record once and writes the live ones once into a new file,
// which is synced and renamed over the catalogue, the directory synced too.
bool PackFloor(const TScratchDrive& drive, const std::string& catalogue) {
  const std::string work = drive.Host("FLOOR$$$.DBF");
  unlink(work.c_str());
  TTableReader in(drive.Host(catalogue));
  TTableWriter out(work, ReadHeader(drive.Host(catalogue)), O_CREAT | O_EXCL);
  for (uint32_t n = 1; n <= in.Records(); ++n) {
    const uint8_t* record = in.Read(n);
    if (record == nullptr) return false;
    if (IsLive(record)) out.Append(record);
  }
  out.Finish();
  if (!out.Ok() || fsync(out.Fd()) != 0) return false;
  if (rename(work.c_str(), drive.Host(catalogue).c_str()) != 0) return false;
  const int dir = open(drive.Host("").c_str(), O_RDONLY | O_DIRECTORY);
  const bool synced = dir >= 0 && fsync(dir) == 0;
  if (dir >= 0) close(dir);
  return synced;
}

// Reads the text file and writes one record per line with eight commas or
// more into the empty catalogue.
bool TextImportFloor(const TScratchDrive& drive, const std::string& textFile, const std::string& catalogue) {
  const int in = open(drive.Host(textFile).c_str(), O_RDONLY);
  if (in < 0) return false;
  TTableWriter out(drive.Host(catalogue), ReadHeader(drive.Host(catalogue)), 0);
  std::vector<char> block(64 * 1024);
  std::string line;
  uint8_t record[CatalogRecordLength];
  auto store = [&] {
    if (std::count(line.begin(), line.end(), ',') < ExchangeFieldCount - 1) return;
    record[0] = ' ';
    std::string_view rest = line;
    for (int i = 0; i < ExchangeFieldCount; ++i) {
      const size_t comma = rest.find(',');
      Put(record, kSpans[kRecordOrder[i]], rest.substr(0, comma));
      rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
    out.Append(record);
  };
  for (ssize_t got; (got = read(in, block.data(), block.size())) > 0;) {
    for (ssize_t i = 0; i < got; ++i) {
      const char c = block[i];
      if (c == '\r') continue;
      if (c == '\n') {
        store();
        line.clear();
      } else if (line.size() < 255) {
        line += c;
      }
    }
  }
  if (!line.empty()) store();
  close(in);
  out.Finish();
  return out.Ok();
}

// Reads the foreign table from its last record to its first, one read each,
// and writes each live one once into the empty catalogue, field by field
// under the catalogue's own names.
bool DbfImportFloor(const TScratchDrive& drive, const std::string& foreign, const std::string& catalogue) {
  TTableReader in(drive.Host(foreign));
  TTableWriter out(drive.Host(catalogue), ReadHeader(drive.Host(catalogue)), 0);
  uint8_t record[CatalogRecordLength];
  for (int64_t n = in.Records(); n > 0; --n) {
    const uint8_t* from = in.Read(n);
    if (from == nullptr) return false;
    if (!IsLive(from)) continue;
    record[0] = ' ';
    for (const TSpan& span : kSpans) Put(record, span, Value(from, span));
    out.Append(record);
  }
  out.Finish();
  return out.Ok();
}

// ---- The export, for comparison

void WritePlainLines(const std::vector<std::string>& lines, const char* name) {
  dos::TTextWriter out;
  out.Create(name);
  for (const std::string& line : lines) out.WriteLine(line);
  out.Close();
}

std::vector<std::string> ReadLines(const char* name) {
  std::vector<std::string> lines;
  dos::TTextReader in;
  if (in.Open(name) != 0) return lines;
  std::string line;
  while (!in.Eof() && in.ReadLine(line) == 0) lines.push_back(line);
  return lines;
}

size_t EngineRead(const char* name) {
  TDbfTable table;
  DbfOpen(table, name);
  size_t bytes = 0;
  for (int32_t n = 1; n <= table.RecordCount; ++n) {
    DbfGoto(table, n);
    for (std::string_view field : ExchangeFieldNames) bytes += DbfGetField(table, field).size();
  }
  DbfClose(table);
  return bytes;
}

// ---- File calls per stored entry

// The engine appending the records the text import stores.
void EngineAppend(int records) {
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, "C:\\APPEND.DBF");
  for (int n = 1; n <= records; ++n) {
    const TExchangeValues values = ValuesOf(n);
    DbfAppendBlank(table);
    for (int i = 0; i < ExchangeFieldCount; ++i) DbfSetField(table, ExchangeFieldNames[i], values[i]);
  }
  DbfClose(table);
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

TFileCalls CallsOf(const std::function<void()>& work) {
  const TFileCalls before = FileCallsNow();
  work();
  const TFileCalls after = FileCallsNow();
  return {after.reads - before.reads, after.writes - before.writes};
}

void ReportPerEntry(const char* what, double ms, const TFileCalls& calls, int entries) {
  std::printf("  %-44s %7.2f us, %6.2f reads + %6.2f writes per stored entry (%d entries)\n", what,
              ms * 1000.0 / entries, double(calls.reads) / entries, double(calls.writes) / entries, entries);
}

// ---- The runs

struct TImportFigures {
  TPair large;
  double small = 0;
  int listed = kImportLines;  // -1 when a run listed another number
  TFileCalls calls;  // of one run at the large size
};

// An import command against its floor at the large size, and at the small
// size; each run starts from an empty catalogue.
TImportFigures MeasureImport(tv::TVirtualDriver& term, TCatalogApp& app,
                             const std::function<void(int)>& import,
                             const std::function<bool()>& floor) {
  TImportFigures figures;
  auto emptyCatalogue = [&] {
    app.EmergencyClose();
    MakeCatalogue("C:\\LEER.DBF", 0, false);
    term.Key("Enter");  // the loader's message
    app.LoadDatabase("C:\\LEER.DBF");
    term.Key("Enter");  // the import's closing count
  };
  // The three in turns, so all see the same machine.
  bool floorOk = true;
  std::vector<double> floorMs, large, small;
  for (int i = 0; i < kRuns; ++i) {
    MakeCatalogue("C:\\BODEN.DBF", 0, false);
    floorMs.push_back(MsOf([&] { floorOk = floor() && floorOk; }));
    emptyCatalogue();
    large.push_back(MsOf([&] { import(kImportLines); }));
    if (app.EntryList->Count() != kImportLines) figures.listed = -1;
    emptyCatalogue();
    small.push_back(MsOf([&] { import(kSmallImport); }));
    if (app.EntryList->Count() != kSmallImport) figures.listed = -1;
  }
  figures.large = {Median(large), Median(floorMs)};
  figures.small = Median(small);
  emptyCatalogue();
  figures.calls = CallsOf([&] { import(kImportLines); });
  if (!floorOk || term.Pending() != 0) figures.listed = -1;
  app.EmergencyClose();
  return figures;
}

void ReportImport(const char* what, const char* floorText, const TImportFigures& f, const char* smallWhat) {
  ReportRatio(what, f.large.measured, floorText, f.large.floor, kImportGoal);
  ReportRatio(what, f.large.measured, smallWhat, f.small, kGrowthGoal);
}

}  // namespace

int main() {
  TScratchDrive drive("grdex-bench-exchange");
  if (!drive.Ready()) return 1;
  int status = 0;
  tv::TVirtualDriver term;
  TCatalogApp app(term);

  // Pack.
  int packed = 0;
  bool packFloorOk = true;
  const TPair pack = MeasurePair(
      kRuns,
      [&] {
        app.EmergencyClose();
        MakeCatalogue("C:\\HALB.DBF", kRecords, true);
        term.Key("Enter");
        app.LoadDatabase("C:\\HALB.DBF");
        term.Key("Enter");  // the reload's message
      },
      [&] { app.PackDatabase(); },
      [&] { MakeCatalogue("C:\\HALB2.DBF", kRecords, true); },
      [&] { packFloorOk = PackFloor(drive, "HALB2.DBF") && packFloorOk; });
  packed = app.DatabaseTable->RecordCount;
  app.EmergencyClose();
  MakeCatalogue("C:\\HALB.DBF", kRecords, true);
  term.Key("Enter");
  app.LoadDatabase("C:\\HALB.DBF");
  term.Key("Enter");
  const TFileCalls packCalls = CallsOf([&] { app.PackDatabase(); });
  app.EmergencyClose();

  // Text import.
  WriteLines("C:\\IMPORT.TXT", kImportLines);
  WriteLines("C:\\IMPORT1K.TXT", kSmallImport);
  const TImportFigures text = MeasureImport(
      term, app,
      [&](int lines) { app.ImportTextFile(lines == kImportLines ? "C:\\IMPORT.TXT" : "C:\\IMPORT1K.TXT"); },
      [&] { return TextImportFloor(drive, "IMPORT.TXT", "BODEN.DBF"); });

  // DBF import.
  MakeCatalogue("C:\\FREMD.DBF", kImportLines, false);
  MakeCatalogue("C:\\FREMD1K.DBF", kSmallImport, false);
  const TImportFigures table = MeasureImport(
      term, app,
      [&](int records) {
        app.ImportForeignTable(records == kImportLines ? "C:\\FREMD.DBF" : "C:\\FREMD1K.DBF",
                               DefaultFieldMapping());
      },
      [&] { return DbfImportFloor(drive, "FREMD.DBF", "BODEN.DBF"); });

  // Export, for comparison.
  MakeCatalogue("C:\\EXPORT.DBF", kRecords, false);
  std::vector<double> exportMs, writeMs, readMs;
  for (int run = 0; run < kRuns; ++run) {
    term.Key("Enter");
    app.LoadDatabase("C:\\EXPORT.DBF");
    exportMs.push_back(MsOf([&] { app.ExportTextFile("C:\\EXPORT.TXT"); }));
    const std::vector<std::string> lines = ReadLines("C:\\EXPORT.TXT");
    writeMs.push_back(MsOf([&] { WritePlainLines(lines, "C:\\PLAIN.TXT"); }));
    readMs.push_back(MsOf([&] { EngineRead("C:\\EXPORT.DBF"); }));
    app.EmergencyClose();
  }

  std::printf("pack of %d records (half deleted), imports of %d and %d lines and records, export of %d\n",
              kRecords, kImportLines, kSmallImport, kRecords);
  ReportRatio("PackDatabase (reload included)", pack.measured, "read once, live written once, sync",
              pack.floor, kPackGoal);
  ReportImport("ImportTextFile, 10,000 lines", "read the lines, write the table once", text,
               "ImportTextFile, 1,000 lines");
  ReportImport("ImportForeignTable, 10,000 records", "read each once, write the table once", table,
               "ImportForeignTable, 1,000 records");
  const double e = Median(exportMs);
  std::printf("  %-40s %8.2f ms, %-36s %8.2f ms, ratio %5.2f\n", "ExportTextFile", e,
              "writing the same lines",
              Median(writeMs), e / Median(writeMs));
  std::printf("  %-40s %8.2f ms, %-36s %8.2f ms, ratio %5.2f (limit %.2f)\n", "ExportTextFile", e,
              "engine reading the records", Median(readMs), e / Median(readMs), kExportGoal);
  std::vector<double> appendMs;
  for (int run = 0; run < kRuns; ++run) appendMs.push_back(MsOf([] { EngineAppend(kImportLines); }));
  const TFileCalls appendCalls = CallsOf([] { EngineAppend(kImportLines); });
  std::printf("per stored entry: time (median) and file calls\n");
  ReportPerEntry("engine append (DbfAppendBlank + 9 DbfSetField)", Median(appendMs), appendCalls,
                 kImportLines);
  ReportPerEntry("ImportTextFile", text.large.measured, text.calls, kImportLines);
  ReportPerEntry("ImportForeignTable", table.large.measured, table.calls, kImportLines);
  ReportPerEntry("PackDatabase (reload included)", pack.measured, packCalls, packed);
  if (packed != (kRecords + 1) / 2 || !packFloorOk || text.listed != kImportLines ||
      table.listed != kImportLines) {
    std::fprintf(stderr, "packed %d, text import listed %d, table import listed %d%s\n", packed, text.listed,
                 table.listed, packFloorOk ? "" : ", pack floor failed");
    status = 1;
  }
  app.EmergencyClose();
  return status;
}
