// Loading a catalogue of 32,767 records, 10,000 of them live and spread over
// the file, into the entry list: LoadDatabase on the virtual terminal (its
// waits cost nothing) against the table engine alone reading the same
// records (open, then for every record from the last down: goto, deletion
// flag, NAME of the live ones). Prints the medians in ms and their ratio.
#include <cstdio>
#include <string>
#include <vector>

#include "benchtable.h"
#include "shell/app.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"

using namespace benchtable;

namespace {

constexpr int kRecords = kMaxRecords;
constexpr int kLive = 10000;
constexpr int kRuns = 9;
constexpr double kGoal = 1.3;
constexpr const char* kCatalogue = "C:\\BENCH.DBF";

// Live records evenly spread.
bool IsLive(int n) {
  return static_cast<int64_t>(n) * kLive / kRecords != static_cast<int64_t>(n - 1) * kLive / kRecords;
}

bool MakeCatalogue() {
  return WriteCatalogue(kCatalogue, kRecords, [](TDbfTable& table, int n) {
    DbfSetField(table, CatalogField::Name, ScatteredName(n));
    DbfSetField(table, CatalogField::Dir, "\\BILDER\\URLAUB");
    if (!IsLive(n)) DbfDelete(table);
  });
}

// The engine alone: the reads the loader makes, nothing else.
size_t EngineRead(std::vector<std::string>& names) {
  names.clear();
  TDbfTable table;
  DbfOpen(table, kCatalogue);
  for (int32_t n = table.RecordCount; n > 0; --n) {
    DbfGoto(table, n);
    if (!DbfIsDeleted(table)) names.push_back(DbfGetField(table, CatalogField::Name));
  }
  DbfClose(table);
  return names.size();
}

// The runs and their figures; 1 when the loader listed another number.
int Measure(tv::TVirtualDriver& term, TCatalogApp& app) {
  std::vector<double> engine, load;
  std::vector<std::string> names;
  size_t engineCount = 0;
  int listed = 0;
  for (int i = 0; i < kRuns; ++i) {
    engine.push_back(MsOf([&] { engineCount = EngineRead(names); }));

    app.CloseDatabase();
    term.Key("Enter");  // answers the loader's message box
    load.push_back(MsOf([&] { app.LoadDatabase(kCatalogue); }));
    listed = app.EntryList->Count();
  }
  const double e = Median(engine), l = Median(load);
  std::printf("catalogue of %d records, %d live: engine alone %.2f ms (%zu read), "
              "LoadDatabase %.2f ms (%d listed), ratio %.2f (goal %.2f)%s\n",
              kRecords, kLive, e, engineCount, l, listed, l / e, kGoal, l / e > kGoal ? "  OVER" : "");
  return listed != kLive || engineCount != static_cast<size_t>(kLive) ? 1 : 0;
}

}  // namespace

int main() { return RunOnCatalogue("grdex-bench-load", MakeCatalogue, Measure); }
