// Data exchange and packing, each command as the user runs it (on the
// virtual terminal, whose waits cost nothing) against its floor in the same
// run, for the classic and for the extended catalogue (whose record is about
// three times as long): medians of 9 runs in ms, their ratio, the goal and
// the load. The floors (bench/blockfloor.h) read the table in blocks of
// 64 KiB, write one record per write or a block of records per write, and
// make no other call per record:
// - "Datei packen" of 32,767 records, half of them deleted (PackDatabase, the
//   reload included), against reading the table in blocks, writing the live
//   records in blocks into a new file, syncing it and putting it in the old
//   one's place (goal 2);
// - "ASCII-Import" of 10,000 lines into an empty catalogue (ImportTextFile)
//   against reading the lines in blocks and writing one record per line
//   (goal 2); and 10,000 lines against 1,000, which costs ten times as much
//   when the import is linear;
// - "DBF-Import" of a table of 10,000 records (ImportForeignTable) against
//   reading the foreign table in blocks from its end and writing one record
//   per live one (goal 2); and 10,000 records against 1,000;
// - the text export of 32,767 records against reading the table in blocks
//   and writing the same lines in blocks (goal 1.5).
// Then, per stored entry, the time and the file calls (the read and write
// system calls the kernel counts for the process in /proc/self/io) of the
// engine's append, the text import, the table import and the pack.
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "benchfloor.h"
#include "benchtable.h"
#include "blockfloor.h"
#include "dos/textfile.h"
#include "exchange/exchange.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"

using namespace benchtable;
using namespace benchfloor;
using namespace blockfloor;

namespace {

constexpr int kRecords = kMaxRecords;
constexpr int kImportLines = 10000;
constexpr int kSmallImport = 1000;
constexpr int kRuns = 9;
constexpr double kPackGoal = 2.0;
constexpr double kImportGoal = 2.0;
constexpr double kGrowthGoal = 11.0;
constexpr double kExportGoal = 1.5;

TExchangeValues ValuesOf(int n) {
  char dir[40], size[12], remark[32];
  std::snprintf(dir, sizeof dir, "\\BILDER\\URLAUB\\%04d", n % 1000);
  std::snprintf(size, sizeof size, "%d", 1000 + n);
  std::snprintf(remark, sizeof remark, "Bemerkung %d", n);
  return {ScatteredName(n), dir, size, "URLAUB92001", "KISTE 7", "640x480", "256", "GIF87a", remark};
}

bool MakeCatalogue(TCatalogKind kind, const std::string& name, int records, bool halfDeleted) {
  TDbfTable table;
  SetCatalogSchema(table, SchemaOf(kind));
  DbfCreate(table, name);
  if (DbfResult != 0) return false;
  for (int n = 1; n <= records; ++n) {
    DbfAppendBlank(table);
    const TExchangeValues values = ValuesOf(n);
    for (int i = 0; i < ExchangeFieldCount; ++i) DbfSetField(table, ExchangeFieldNames[i], values[i]);
    if (kind == TCatalogKind::Extended) SetExtendedFacts(table, n);
    if (halfDeleted && n % 2 == 0) DbfDelete(table);
  }
  DbfClose(table);
  return DbfResult == 0;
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

bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  return x && y && std::string(std::istreambuf_iterator<char>(x), {}) == std::string(std::istreambuf_iterator<char>(y), {});
}

const char* KindName(TCatalogKind kind) { return kind == TCatalogKind::Extended ? "extended" : "classic"; }

// ---- Floors

// Reads the table in blocks and writes the live records in blocks into a
// new file, which is synced and renamed over the catalogue, the directory
// synced too.
bool PackFloor(const TScratchDrive& drive, const std::string& catalogue) {
  const std::string work = drive.Host("FLOOR$$$.DBF");
  unlink(work.c_str());
  TBlockReader in(drive.Host(catalogue));
  if (!in.Ok()) return false;
  TBlockWriter out(work, in.Layout(), O_EXCL);
  const bool read = in.ForEach(false, [&](const uint8_t* record) {
    if (record[0] != '*') out.Add(record);
  });
  out.Finish();
  if (!read || !out.Ok() || fsync(out.Fd()) != 0) return false;
  if (rename(work.c_str(), drive.Host(catalogue).c_str()) != 0) return false;
  const int dir = open(drive.Host("").c_str(), O_RDONLY | O_DIRECTORY);
  const bool synced = dir >= 0 && fsync(dir) == 0;
  if (dir >= 0) close(dir);
  return synced;
}

// The nine exchange fields of a layout, in exchange order.
std::vector<const TFloorField*> ExchangeFields(const TFloorLayout& layout) {
  std::vector<const TFloorField*> fields;
  for (std::string_view name : ExchangeFieldNames) fields.push_back(layout.Field(name));
  return fields;
}

// Reads the text file in blocks and writes one record per line with eight
// commas or more into the empty catalogue, one write each.
bool TextImportFloor(const TScratchDrive& drive, const std::string& textFile, const std::string& catalogue) {
  const int in = open(drive.Host(textFile).c_str(), O_RDONLY);
  if (in < 0) return false;
  TBlockReader empty(drive.Host(catalogue));
  if (!empty.Ok()) {
    close(in);
    return false;
  }
  const TFloorLayout& layout = empty.Layout();
  const std::vector<const TFloorField*> fields = ExchangeFields(layout);
  TBlockWriter out(drive.Host(catalogue), layout, 0);
  std::vector<char> block(kBlockBytes);
  std::string line;
  const std::vector<uint8_t> blank = BlankRecord(layout);
  std::vector<uint8_t> record = blank;
  auto store = [&] {
    if (std::count(line.begin(), line.end(), ',') < ExchangeFieldCount - 1) return;
    std::copy(blank.begin(), blank.end(), record.begin());
    std::string_view rest = line;
    for (int i = 0; i < ExchangeFieldCount; ++i) {
      const size_t comma = rest.find(',');
      if (fields[i]) PutValue(record.data(), *fields[i], rest.substr(0, comma));
      rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
    out.Append(record.data());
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

// Reads the foreign table in blocks from its end and writes each live record
// once into the empty catalogue, field by field under the catalogue's own
// names.
bool DbfImportFloor(const TScratchDrive& drive, const std::string& foreign, const std::string& catalogue) {
  TBlockReader in(drive.Host(foreign));
  TBlockReader empty(drive.Host(catalogue));
  if (!in.Ok() || !empty.Ok()) return false;
  const TFloorLayout& layout = empty.Layout();
  std::vector<std::pair<const TFloorField*, const TFloorField*>> pairs;
  for (const TFloorField& to : layout.fields)
    if (const TFloorField* from = in.Layout().Field(to.name)) pairs.push_back({from, &to});
  TBlockWriter out(drive.Host(catalogue), layout, 0);
  std::vector<uint8_t> record = BlankRecord(layout);
  const bool read = in.ForEach(true, [&](const uint8_t* from) {
    if (from[0] == '*') return;
    for (const auto& [f, t] : pairs) PutValue(record.data(), *t, ValueOf(from, *f));
    out.Append(record.data());
  });
  out.Finish();
  return read && out.Ok();
}

// Reads the table in blocks and writes an export line per record, the lines
// gathered and written in blocks.
bool ExportFloor(const TScratchDrive& drive, const std::string& catalogue, const std::string& textFile) {
  TBlockReader in(drive.Host(catalogue));
  if (!in.Ok()) return false;
  const std::vector<const TFloorField*> fields = ExchangeFields(in.Layout());
  const int out = open(drive.Host(textFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) return false;
  std::string text;
  text.reserve(kBlockBytes + 1024);
  bool ok = true;
  const bool read = in.ForEach(false, [&](const uint8_t* record) {
    for (int i = 0; i < ExchangeFieldCount; ++i) {
      if (i > 0) text += ',';
      if (fields[i]) text += ValueOf(record, *fields[i]);
    }
    text += "\r\n";
    if (text.size() >= kBlockBytes) {
      ok = ok && write(out, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      text.clear();
    }
  });
  ok = ok && write(out, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(out);
  return read && ok;
}

// ---- File calls per stored entry

// The engine appending the records the text import stores.
void EngineAppend(TCatalogKind kind, int records) {
  TDbfTable table;
  SetCatalogSchema(table, SchemaOf(kind));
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
TImportFigures MeasureImport(TCatalogKind kind, tv::TVirtualDriver& term, TCatalogApp& app,
                             const std::function<void(int)>& import,
                             const std::function<bool()>& floor) {
  TImportFigures figures;
  auto emptyCatalogue = [&] {
    app.EmergencyClose();
    MakeCatalogue(kind, "C:\\LEER.DBF", 0, false);
    term.Key("Enter");  // the loader's message
    app.LoadDatabase("C:\\LEER.DBF");
    term.Key("Enter");  // the import's closing count
  };
  // The three in turns, so all see the same machine.
  bool floorOk = true;
  std::vector<double> floorMs, large, small;
  for (int i = 0; i < kRuns; ++i) {
    MakeCatalogue(kind, "C:\\BODEN.DBF", 0, false);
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

// Every figure of one schema; false when a command or a floor did not do
// its whole work.
bool MeasureKind(TCatalogKind kind, const TScratchDrive& drive, tv::TVirtualDriver& term, TCatalogApp& app) {
  // Pack.
  bool packFloorOk = true;
  const TPair pack = MeasurePair(
      kRuns,
      [&] {
        app.EmergencyClose();
        MakeCatalogue(kind, "C:\\HALB.DBF", kRecords, true);
        term.Key("Enter");
        app.LoadDatabase("C:\\HALB.DBF");
        term.Key("Enter");  // the reload's message
      },
      [&] { app.PackDatabase(); },
      [&] { MakeCatalogue(kind, "C:\\HALB2.DBF", kRecords, true); },
      [&] { packFloorOk = PackFloor(drive, "HALB2.DBF") && packFloorOk; });
  const int packed = app.DatabaseTable->RecordCount;
  app.EmergencyClose();
  MakeCatalogue(kind, "C:\\HALB.DBF", kRecords, true);
  term.Key("Enter");
  app.LoadDatabase("C:\\HALB.DBF");
  term.Key("Enter");
  const TFileCalls packCalls = CallsOf([&] { app.PackDatabase(); });
  app.EmergencyClose();

  // Text import.
  WriteLines("C:\\IMPORT.TXT", kImportLines);
  WriteLines("C:\\IMPORT1K.TXT", kSmallImport);
  const TImportFigures text = MeasureImport(
      kind, term, app,
      [&](int lines) { app.ImportTextFile(lines == kImportLines ? "C:\\IMPORT.TXT" : "C:\\IMPORT1K.TXT"); },
      [&] { return TextImportFloor(drive, "IMPORT.TXT", "BODEN.DBF"); });

  // DBF import.
  MakeCatalogue(kind, "C:\\FREMD.DBF", kImportLines, false);
  MakeCatalogue(kind, "C:\\FREMD1K.DBF", kSmallImport, false);
  const TImportFigures table = MeasureImport(
      kind, term, app,
      [&](int records) {
        app.ImportForeignTable(records == kImportLines ? "C:\\FREMD.DBF" : "C:\\FREMD1K.DBF",
                               DefaultFieldMapping());
      },
      [&] { return DbfImportFloor(drive, "FREMD.DBF", "BODEN.DBF"); });

  // Export.
  MakeCatalogue(kind, "C:\\EXPORT.DBF", kRecords, false);
  bool exportFloorOk = true;
  std::vector<double> exportMs, floorMs;
  for (int run = 0; run < kRuns; ++run) {
    floorMs.push_back(MsOf([&] { exportFloorOk = ExportFloor(drive, "EXPORT.DBF", "BODEN.TXT") && exportFloorOk; }));
    term.Key("Enter");
    app.LoadDatabase("C:\\EXPORT.DBF");
    exportMs.push_back(MsOf([&] { app.ExportTextFile("C:\\EXPORT.TXT"); }));
    app.EmergencyClose();
  }
  const bool sameExport = SameBytes(drive.Host("EXPORT.TXT"), drive.Host("BODEN.TXT"));

  std::printf("%s catalogue: pack of %d records (half deleted), imports of %d and %d lines and records, "
              "export of %d\n",
              KindName(kind), kRecords, kImportLines, kSmallImport, kRecords);
  ReportRatio("PackDatabase (reload included)", pack.measured, "blocks read, live written in blocks", pack.floor,
              kPackGoal);
  ReportRatio("ImportTextFile, 10,000 lines", text.large.measured, "lines read in blocks, a write each",
              text.large.floor, kImportGoal);
  ReportRatio("ImportTextFile, 10,000 lines", text.large.measured, "ImportTextFile, 1,000 lines", text.small,
              kGrowthGoal);
  ReportRatio("ImportForeignTable, 10,000 records", table.large.measured, "blocks read, a write each",
              table.large.floor, kImportGoal);
  ReportRatio("ImportForeignTable, 10,000 records", table.large.measured, "ImportForeignTable, 1,000 records",
              table.small, kGrowthGoal);
  ReportRatio("ExportTextFile", Median(exportMs), "blocks read, lines written in blocks", Median(floorMs),
              kExportGoal);
  std::vector<double> appendMs;
  for (int run = 0; run < kRuns; ++run) appendMs.push_back(MsOf([&] { EngineAppend(kind, kImportLines); }));
  const TFileCalls appendCalls = CallsOf([&] { EngineAppend(kind, kImportLines); });
  std::printf("per stored entry: time (median) and file calls\n");
  ReportPerEntry("engine append (DbfAppendBlank + 9 DbfSetField)", Median(appendMs), appendCalls, kImportLines);
  ReportPerEntry("ImportTextFile", text.large.measured, text.calls, kImportLines);
  ReportPerEntry("ImportForeignTable", table.large.measured, table.calls, kImportLines);
  ReportPerEntry("PackDatabase (reload included)", pack.measured, packCalls, packed);
  app.EmergencyClose();
  if (packed != (kRecords + 1) / 2 || !packFloorOk || !exportFloorOk || !sameExport ||
      text.listed != kImportLines || table.listed != kImportLines) {
    std::fprintf(stderr, "%s: packed %d, text import listed %d, table import listed %d%s%s\n", KindName(kind),
                 packed, text.listed, table.listed, packFloorOk && exportFloorOk ? "" : ", a floor failed",
                 sameExport ? "" : ", the export floor wrote other lines");
    return false;
  }
  return true;
}

}  // namespace

int main() {
  TScratchDrive drive("grdex-bench-exchange");
  if (!drive.Ready()) return 1;
  tv::TVirtualDriver term;
  TCatalogApp app(term);
  bool ok = true;
  for (const TCatalogKind kind : {TCatalogKind::Classic, TCatalogKind::Extended})
    ok = MeasureKind(kind, drive, term, app) && ok;
  return ok ? 0 : 1;
}
