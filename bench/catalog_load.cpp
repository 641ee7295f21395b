// Loading a catalogue of 32,767 records, 10,000 of them live and spread over
// the file, into the entry list: LoadDatabase on the virtual terminal (its
// waits cost nothing) against the table engine alone reading the same
// records (open, then for every record from the last down: goto, deletion
// flag, NAME of the live ones). Prints the medians in ms and their ratio.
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
#include "shell/app.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"

namespace {

constexpr int kRecords = 32767;
constexpr int kLive = 10000;
constexpr int kRuns = 9;
constexpr double kGoal = 1.3;
constexpr const char* kCatalogue = "C:\\BENCH.DBF";

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Live records evenly spread; names in no relation to record order, so the
// sorted list is built from lines that arrive in scattered order.
bool IsLive(int n) {
  return static_cast<int64_t>(n) * kLive / kRecords != static_cast<int64_t>(n - 1) * kLive / kRecords;
}

bool MakeCatalogue() {
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, kCatalogue);
  if (DbfResult != 0) return false;
  char name[16];
  for (int n = 1; n <= kRecords; ++n) {
    DbfAppendBlank(table);
    std::snprintf(name, sizeof name, "P%07d.GIF", static_cast<int>((n * 7919L) % 1000003L));
    DbfSetField(table, CatalogField::Name, name);
    DbfSetField(table, CatalogField::Dir, "\\BILDER\\URLAUB");
    if (!IsLive(n)) DbfDelete(table);
  }
  DbfClose(table);
  return DbfResult == 0;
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

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "grdex-bench-load-XXXXXX").string();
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
      std::vector<double> engine, load;
      std::vector<std::string> names;
      size_t engineCount = 0;
      int listed = 0;
      for (int i = 0; i < kRuns; ++i) {
        auto start = std::chrono::steady_clock::now();
        engineCount = EngineRead(names);
        engine.push_back(Since(start));

        app.CloseDatabase();
        term.Key("Enter");  // answers the loader's message box
        start = std::chrono::steady_clock::now();
        app.LoadDatabase(kCatalogue);
        load.push_back(Since(start));
        listed = app.EntryList->Count();
      }
      const double e = Median(engine), l = Median(load);
      std::printf("catalogue of %d records, %d live: engine alone %.2f ms (%zu read), "
                  "LoadDatabase %.2f ms (%d listed), ratio %.2f (goal %.2f)%s\n",
                  kRecords, kLive, e, engineCount, l, listed, l / e, kGoal, l / e > kGoal ? "  OVER" : "");
      if (listed != kLive || engineCount != static_cast<size_t>(kLive)) status = 1;
    }
    app.EmergencyClose();
  }
  std::filesystem::current_path(saved);
  dos::ConfigureDrivesFromEnvironment();
  std::filesystem::remove_all(root);
  return status;
}
