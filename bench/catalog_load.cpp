// Loading a catalogue of 32,767 records, 10,000 of them live and spread over
// the file, into the entry list: LoadDatabase on the virtual terminal (its
// waits cost nothing) against its floor, which reads each record once, from
// the last down (one read per record, its deletion flag with it), builds the
// entry lines of the live ones and sorts them. For comparison, the engine
// alone making the loader's calls (goto, deletion flag, NAME). Medians in
// ms and their ratios.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "benchfloor.h"
#include "benchtable.h"
#include "entry/entryline.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"

using namespace benchtable;
using namespace benchfloor;

namespace {

constexpr int kRecords = kMaxRecords;
constexpr int kLive = 10000;
constexpr int kRuns = 9;
constexpr double kGoal = 1.3;
constexpr const char* kCatalogue = "C:\\BENCH.DBF";

// Live records evenly spread.
bool IsLiveRecord(int n) {
  return static_cast<int64_t>(n) * kLive / kRecords != static_cast<int64_t>(n - 1) * kLive / kRecords;
}

bool MakeCatalogue() {
  return WriteCatalogue(kCatalogue, kRecords, [](TDbfTable& table, int n) {
    DbfSetField(table, CatalogField::Name, ScatteredName(n));
    DbfSetField(table, CatalogField::Dir, "\\BILDER\\URLAUB");
    if (!IsLiveRecord(n)) DbfDelete(table);
  });
}

size_t Floor(const std::string& hostPath) {
  TTableReader in(hostPath);
  std::vector<std::string> lines;
  lines.reserve(kLive);
  for (int64_t n = in.Records(); n > 0 && lines.size() < static_cast<size_t>(kLive); --n) {
    const uint8_t* record = in.Read(n);
    if (record != nullptr && IsLive(record))
      lines.push_back(MakeEntryLine(Value(record, kSpans[0]), static_cast<uint16_t>(n)));
  }
  std::sort(lines.begin(), lines.end());
  return lines.size();
}

size_t EngineRead() {
  size_t names = 0;
  TDbfTable table;
  DbfOpen(table, kCatalogue);
  for (int32_t n = table.RecordCount; n > 0; --n) {
    DbfGoto(table, n);
    if (!DbfIsDeleted(table)) names += !DbfGetField(table, CatalogField::Name).empty();
  }
  DbfClose(table);
  return names;
}

// The runs and their figures; 1 when the loader listed another number.
int Measure(const TScratchDrive& drive, tv::TVirtualDriver& term, TCatalogApp& app) {
  std::vector<double> engine;
  size_t floorCount = 0, engineCount = 0;
  int listed = 0;
  const TPair load = MeasurePair(
      kRuns,
      [&] {
        app.EmergencyClose();
        term.Key("Enter");  // answers the loader's message box
      },
      [&] { app.LoadDatabase(kCatalogue); },
      [&] { engine.push_back(MsOf([&] { engineCount = EngineRead(); })); },
      [&] { floorCount = Floor(drive.Host("BENCH.DBF")); });
  listed = app.EntryList->Count();
  std::printf("catalogue of %d records, %d live, %d listed\n", kRecords, kLive, listed);
  ReportRatio("LoadDatabase", load.measured, "one read per record, lines built", load.floor, kGoal);
  std::printf("  %-40s %8.2f ms (the loader's calls, for comparison)\n", "engine alone", Median(engine));
  const size_t live = kLive;
  return listed != kLive || engineCount != live || floorCount != live ? 1 : 0;
}

}  // namespace

int main() { return RunOnCatalogue("grdex-bench-load", MakeCatalogue, Measure); }
