// Statistics and an exact search over a catalogue of 32,767 records: the
// commands as the user runs them (ShowStatistics and ExactSearch on the
// virtual terminal, the search matching only the last record), against the
// table engine alone reading the same records in the same run (for the
// statistics: goto, deletion flag, TYPE and SIZE of the live ones; for the
// search: goto and NAME of every record, compared). Prints the medians in ms
// and their ratios.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dbf/catalogschema.h"
#include "dbf/dbf.h"
#include "dos/drives.h"
#include "search/statistics.h"
#include "shell/app.h"
#include "shell/entryline.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"
#include "tv/listbox.h"

namespace {

constexpr int kRecords = 32767;
constexpr int kRuns = 9;
constexpr const char* kCatalogue = "C:\\BENCH.DBF";
constexpr const char* kLastName = "LAST.PCX";

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Every fifth type of another class, every tenth record deleted; only the
// last record carries kLastName.
bool MakeCatalogue() {
  static const char* const types[] = {"GIF89a", "PCX 5", "Bitmap", "TGA", "JPG"};
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, kCatalogue);
  if (DbfResult != 0) return false;
  char text[16];
  for (int n = 1; n <= kRecords; ++n) {
    DbfAppendBlank(table);
    std::snprintf(text, sizeof text, "P%07d.GIF", static_cast<int>((n * 7919L) % 1000003L));
    DbfSetField(table, CatalogField::Name, n == kRecords ? kLastName : text);
    DbfSetField(table, CatalogField::Dir, "\\BILDER\\URLAUB");
    DbfSetField(table, CatalogField::Volume, "URLAUB92001");
    std::snprintf(text, sizeof text, "%d", 1000 + n % 90000);
    DbfSetField(table, CatalogField::Size, text);
    DbfSetField(table, CatalogField::Type, types[n % 5]);
    if (n % 10 == 0) DbfDelete(table);
  }
  DbfClose(table);
  return DbfResult == 0;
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

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "grdex-bench-search-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path root = std::filesystem::canonical(pattern);
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(root);
  dos::ConfigureDrives("C=" + root.string());
  int status = 0;
  {
    tv::TVirtualDriver term;
    TCatalogApp app(term);
    if (!MakeCatalogue()) {
      std::fputs("cannot write the catalogue\n", stderr);
      status = 1;
    } else {
      term.Key("Enter");  // answers the loader's message box
      app.LoadDatabase(kCatalogue);
      TDbfTable own;
      DbfOpen(own, kCatalogue);

      std::vector<double> engineStats, stats, engineSearch, search;
      int32_t engineFound = 0;
      bool focusedLast = true;
      for (int i = 0; i < kRuns; ++i) {
        auto start = std::chrono::steady_clock::now();
        EngineStatistics(own);
        engineStats.push_back(Since(start));

        term.Key("Enter");  // closes "Statistik"
        start = std::chrono::steady_clock::now();
        app.ShowStatistics();
        stats.push_back(Since(start));

        start = std::chrono::steady_clock::now();
        engineFound = EngineSearch(own);
        engineSearch.push_back(Since(start));

        app.EntryListBox->FocusItem(0);
        term.Type(kLastName).Key("Enter");  // the name as criterion, OK
        start = std::chrono::steady_clock::now();
        app.ExactSearch();
        search.push_back(Since(start));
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
        status = 1;
      }
    }
    app.EmergencyClose();
  }
  std::filesystem::current_path(saved);
  dos::ConfigureDrivesFromEnvironment();
  std::filesystem::remove_all(root);
  return status;
}
