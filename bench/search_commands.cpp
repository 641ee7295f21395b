// Statistics and an exact search over a catalogue of 32,767 records: the
// commands as the user runs them (ShowStatistics and ExactSearch on the
// virtual terminal, the search matching only the last record), against the
// table engine alone reading the same records in the same run (for the
// statistics: goto, deletion flag, TYPE and SIZE of the live ones; for the
// search: goto and NAME of every record, compared). Prints the medians in ms
// and their ratios.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchtable.h"
#include "search/statistics.h"
#include "shell/app.h"
#include "shell/entryline.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"
#include "tv/listbox.h"

using namespace benchtable;

namespace {

constexpr int kRecords = kMaxRecords;
constexpr int kRuns = 9;
constexpr const char* kCatalogue = "C:\\BENCH.DBF";
constexpr const char* kLastName = "LAST.PCX";

// Every fifth type of another class, every tenth record deleted; only the
// last record carries kLastName.
bool MakeCatalogue() {
  static const char* const types[] = {"GIF89a", "PCX 5", "Bitmap", "TGA", "JPG"};
  return WriteCatalogue(kCatalogue, kRecords, [](TDbfTable& table, int n) {
    DbfSetField(table, CatalogField::Name, n == kRecords ? std::string(kLastName) : ScatteredName(n));
    DbfSetField(table, CatalogField::Dir, "\\BILDER\\URLAUB");
    DbfSetField(table, CatalogField::Volume, "URLAUB92001");
    DbfSetField(table, CatalogField::Size, std::to_string(1000 + n % 90000));
    DbfSetField(table, CatalogField::Type, types[n % 5]);
    if (n % 10 == 0) DbfDelete(table);
  });
}

// The engine alone, on a handle of its own.
int64_t EngineStatistics(TDbfTable& table) {
  int64_t bytes = 0;
  DbfGoto(table, 1);
  for (int32_t n = 1; n <= table.RecordCount; ++n) {
    if (n > 1) DbfSkip(table);
    if (DbfIsDeleted(table)) continue;
    const std::string type = DbfGetField(table, CatalogField::Type);
    bytes += static_cast<int64_t>(type.size()) + std::atoi(DbfGetField(table, CatalogField::Size).c_str());
  }
  return bytes;
}

int32_t EngineSearch(TDbfTable& table) {
  DbfGoto(table, 1);
  for (int32_t n = 1; n <= table.RecordCount; ++n) {
    if (n > 1) DbfSkip(table);
    if (DbfGetField(table, CatalogField::Name).find(kLastName) != std::string::npos) return n;
  }
  return -1;
}

// The runs and their figures; 1 when the search missed the last record.
int Measure(tv::TVirtualDriver& term, TCatalogApp& app) {
  term.Key("Enter");  // answers the loader's message box
  app.LoadDatabase(kCatalogue);
  TDbfTable own;
  DbfOpen(own, kCatalogue);

  std::vector<double> engineStats, stats, engineSearch, search;
  int32_t engineFound = 0;
  bool focusedLast = true;
  for (int i = 0; i < kRuns; ++i) {
    engineStats.push_back(MsOf([&] { EngineStatistics(own); }));

    term.Key("Enter");  // closes "Statistik"
    stats.push_back(MsOf([&] { app.ShowStatistics(); }));

    engineSearch.push_back(MsOf([&] { engineFound = EngineSearch(own); }));

    app.EntryListBox->FocusItem(0);
    term.Type(kLastName).Key("Enter");  // the name as criterion, OK
    search.push_back(MsOf([&] { app.ExactSearch(); }));
    focusedLast = focusedLast && app.NextMatchRecord == kRecords + 1 &&
                  EntryLineRecord(app.FocusedEntryLine()) == kRecords;
  }
  DbfClose(own);
  const double es = Median(engineStats), s = Median(stats);
  const double ee = Median(engineSearch), e = Median(search);
  std::printf("catalogue of %d records: statistics: engine alone %.2f ms, ShowStatistics %.2f ms, "
              "ratio %.2f (goal 1.50)\n",
              kRecords, es, s, s / es);
  std::printf("catalogue of %d records: exact search matching the last: engine alone %.2f ms, "
              "ExactSearch %.2f ms, ratio %.2f (goal 1.50)\n",
              kRecords, ee, e, e / ee);
  if (engineFound != kRecords || !focusedLast) {
    std::fputs("the search did not find the last record\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace

int main() { return RunOnCatalogue("grdex-bench-search", MakeCatalogue, Measure); }
