// Statistics and an exact search over a catalogue of 32,767 records: the
// commands as the user runs them (ShowStatistics and ExactSearch on the
// virtual terminal, the search matching only the last record), against
// reading the same records in the same run, one read per record (its
// deletion flag with it), with the same work on the values: for the
// statistics the type's class and the size of the live ones, for the search
// the name of every record compared. Medians in ms and their ratios.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "benchfloor.h"
#include "benchtable.h"
#include "entry/entryline.h"
#include "pictures/statistics.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"
#include "tv/listbox.h"

using namespace benchtable;
using namespace benchfloor;

namespace {

constexpr int kRecords = kMaxRecords;
constexpr int kRuns = 9;
constexpr const char* kCatalogue = "C:\\BENCH.DBF";
constexpr const char* kLastName = "LAST.PCX";
constexpr double kGoal = 1.3;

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

// The floors: one read per record, its deletion flag with it, and the same
// work on the values: the type's class and the size added up; the name
// searched for the criterion.
int64_t StatisticsFloor(const std::string& hostPath) {
  TTableReader in(hostPath);
  int64_t counts[5] = {}, bytes[5] = {};
  for (uint32_t n = 1; n <= in.Records(); ++n) {
    const uint8_t* record = in.Read(n);
    if (record == nullptr || !IsLive(record)) continue;
    const std::string_view type = Value(record, kSpans[7]);
    char key[3] = {};
    for (size_t i = 0; i < 3 && i < type.size(); ++i)
      key[i] = type[i] >= 'a' && type[i] <= 'z' ? static_cast<char>(type[i] - 32) : type[i];
    const std::string_view k(key, std::min<size_t>(3, type.size()));
    const int c = k == "GIF" ? 0 : k == "PCX" ? 1 : k == "BIT" ? 2 : k == "TGA" ? 3 : 4;
    const std::string_view size = Value(record, kSpans[4]);
    int64_t value = 0;
    for (char d : size) value = d >= '0' && d <= '9' ? value * 10 + (d - '0') : 0;
    ++counts[c];
    bytes[c] += value;
  }
  return counts[0] + bytes[0] + counts[4] + bytes[4];
}

int64_t SearchFloor(const std::string& hostPath) {
  TTableReader in(hostPath);
  for (uint32_t n = 1; n <= in.Records(); ++n) {
    const uint8_t* record = in.Read(n);
    if (record != nullptr && Value(record, kSpans[0]).find(kLastName) != std::string_view::npos) return n;
  }
  return -1;
}

// The runs and their figures; 1 when the search missed the last record.
int Measure(const TScratchDrive& drive, tv::TVirtualDriver& term, TCatalogApp& app) {
  term.Key("Enter");  // answers the loader's message box
  app.LoadDatabase(kCatalogue);
  const std::string host = drive.Host("BENCH.DBF");
  int64_t floorFound = 0;
  bool focusedLast = true;
  const TPair stats = MeasurePair(
      kRuns, [&] { term.Key("Enter"); },  // closes "Statistik"
      [&] { app.ShowStatistics(); }, [] {}, [&] { StatisticsFloor(host); });
  const TPair search = MeasurePair(
      kRuns,
      [&] {
        app.EntryListBox->FocusItem(0);
        term.Type(kLastName).Key("Enter");  // the name as criterion, OK
      },
      [&] {
        app.ExactSearch();
        focusedLast = focusedLast && app.NextMatchRecord == kRecords + 1 &&
                      EntryLineRecord(app.FocusedEntryLine()) == kRecords;
      },
      [] {}, [&] { floorFound = SearchFloor(host); });
  std::printf("catalogue of %d records\n", kRecords);
  ReportRatio("ShowStatistics", stats.measured, "one read per record", stats.floor, kGoal);
  ReportRatio("ExactSearch matching the last record", search.measured, "one read per record", search.floor,
              kGoal);
  if (floorFound != kRecords || !focusedLast || term.Pending() != 0) {
    std::fputs("the search did not find the last record\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace

int main() { return RunOnCatalogue("grdex-bench-search", MakeCatalogue, Measure); }
