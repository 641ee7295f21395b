// The command line on large catalogues and a large medium, each against a
// plain loop over the same bytes in the same run (best of 5 runs, in ms):
// - find over 10 catalogues of 32,767 records against the engine reading
//   every record's NAME from them (goal 1.5), and against grep -c over their
//   text exports;
// - csv of 32,767 records into a file against the engine reading the same
//   records, deleted flag and nine fields (goal 1.5);
// - scan of a medium of 10,000 pictures into a new catalogue against the
//   full-screen scan and take-over of the same medium (F9's search, then
//   "Alles übernehmen" with Enter on every record dialog).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "benchtable.h"
#include "benchtree.h"
#include "cli/args.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "dos/textfile.h"
#include "entry/catalogschema.h"
#include "exchange/exchange.h"
#include "intake/found.h"
#include "pictures/scan.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"

using namespace benchtable;
using benchtree::Best;

namespace {

constexpr int kRecords = kMaxRecords;
constexpr int kCatalogues = 10;
constexpr int kPictures = 10000;
constexpr int kPictureDirs = 100;
constexpr int kRuns = 5;
constexpr double kGoal = 1.5;
// Found in about one name of a hundred (P001xxxx), in another letter case.
constexpr const char* kText = "p001";

std::string CatalogueName(int i) { return "KAT" + std::to_string(i) + ".DBF"; }

bool MakeCatalogue(const char* name) {
  return WriteCatalogue(name, kRecords, [](TDbfTable& table, int n) {
    char dir[40], size[12], remark[32];
    std::snprintf(dir, sizeof dir, "A:\\BILDER\\URLAUB\\%04d\\", n % 1000);
    std::snprintf(size, sizeof size, "%d", 1000 + n);
    std::snprintf(remark, sizeof remark, "Bemerkung, Nr. %d", n);
    const std::string values[9] = {ScatteredName(n), dir, "URLAUB92001", "KISTE 7", size,
                                   "640x480", "256", "GIF87a", remark};
    for (int i = 0; i < CatalogFieldCount; ++i) DbfSetField(table, CatalogSchema[i].Name, values[i]);
    if (n % 50 == 0) DbfDelete(table);
  });
}

int Cli(const std::vector<std::string>& args, std::string* output = nullptr) {
  TStringOutput out, err;
  TCliStreams io{out, err};
  const int status = RunCliCommand(ParseArguments(args), TPictureTypes(), io);
  if (!err.text.empty()) std::fprintf(stderr, "%s", err.text.c_str());
  if (output) *output = out.text;
  return status;
}

// The engine reading what find must read at least: every record's NAME.
size_t EngineReadNames() {
  size_t bytes = 0;
  for (int i = 0; i < kCatalogues; ++i) {
    TDbfTable table;
    DbfOpenReadOnly(table, "C:\\" + CatalogueName(i));
    for (int32_t n = 1; n <= table.RecordCount; ++n) {
      DbfGoto(table, n);
      bytes += DbfGetField(table, CatalogField::Name).size();
    }
    DbfClose(table);
  }
  return bytes;
}

// The engine reading what csv reads: every record, its deletion flag and
// its nine fields.
size_t EngineReadRecords() {
  TDbfTable table;
  DbfOpenReadOnly(table, "C:\\" + CatalogueName(0));
  size_t bytes = 0;
  for (int32_t n = 1; n <= table.RecordCount; ++n) {
    DbfGoto(table, n);
    if (DbfIsDeleted(table)) continue;
    for (const TCatalogFieldDef& field : CatalogSchema) bytes += DbfGetField(table, field.Name).size();
  }
  DbfClose(table);
  return bytes;
}

// grep -c -i for the text in the exports (1: nothing found is no failure).
void Grep(const std::vector<std::string>& files) {
  std::vector<std::string> args = {"grep", "-c", "-i", kText};
  args.insert(args.end(), files.begin(), files.end());
  benchtree::RunQuietly(args, 1);
}

// A medium of kPictures small GIF files in kPictureDirs directories.
std::string MakeMedium() {
  const std::string root = (std::filesystem::current_path() / "medium").string();
  std::string gif = "GIF89a";
  gif += std::string("\x40\x01\xC8\x00\xF7\x00\x00", 7);  // 320 x 200, 256 colours
  gif.resize(400, '\0');
  for (int d = 0; d < kPictureDirs; ++d) {
    const std::string dir = root + "/Ordner " + std::to_string(d);
    std::filesystem::create_directories(dir);
    for (int i = 0; i < kPictures / kPictureDirs; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/bild%05d.gif", d * 1000 + i);
      std::FILE* file = std::fopen((dir + name).c_str(), "wb");
      if (!file) return {};
      std::fwrite(gif.data(), 1, gif.size(), file);
      std::fclose(file);
    }
  }
  return root;
}

// The full screen's own way: the scan's search, then the found-files dialog
// taking every file over with Enter, into a new catalogue.
int FullScreenScan(TCatalogApp& app, tv::TVirtualDriver& term, const char* catalogue) {
  app.CloseDatabase();
  SetCatalogSchema(*app.DatabaseTable);
  DbfCreate(*app.DatabaseTable, catalogue);
  app.DatabaseOpen = DbfResult == 0;
  app.DatabaseFileName = catalogue;
  ScanSettings settings;
  settings.Drive = "A";
  settings.StartDir = "\\";
  settings.Subdirs = 1;
  tv::TStringCollection found(20, 10);
  found.InsertAll(SearchPictures(ScanStartPath(settings), true, {}));
  term.Key("Alt-A");
  for (int i = 0; i < found.Count(); ++i) term.Key("Enter");
  RunFoundFilesDialog(
      [&app](const std::string& path, std::string& vol, std::string& box, std::string& remark) {
        return app.AddScannedFile(path, vol, box, remark);
      },
      found, ScanVolumeLabel(settings));
  const int taken = app.EntryList->Count();
  app.CloseDatabase();
  return taken;
}

void Report(const char* what, double measured, const char* base, double baseline, bool goal) {
  const double ratio = measured / baseline;
  std::printf("  %-30s %9.2f ms against %-34s %9.2f ms: ratio %5.2f", what, measured, base, baseline, ratio);
  if (goal) std::printf(" (goal %.2f)%s", kGoal, ratio > kGoal ? "  OVER" : "");
  std::printf("\n");
}

}  // namespace

int main() {
  TScratchDrive drive("grdex-bench-cli");
  if (!drive.Ready()) return 1;
  std::printf("cli: making %d catalogues of %d records and a medium of %d pictures ...\n", kCatalogues,
              kRecords, kPictures);
  if (!MakeCatalogue(("C:\\" + CatalogueName(0)).c_str())) return 1;
  std::vector<std::string> catalogues{CatalogueName(0)}, exports;
  for (int i = 1; i < kCatalogues; ++i) {
    std::filesystem::copy_file(CatalogueName(0), CatalogueName(i));
    catalogues.push_back(CatalogueName(i));
  }
  for (int i = 0; i < kCatalogues; ++i) {
    TDbfTable table;
    DbfOpenReadOnly(table, "C:\\" + CatalogueName(i));
    dos::TTextWriter out;
    exports.push_back("KAT" + std::to_string(i) + ".TXT");
    out.CreateHost(exports.back());
    WriteExportLines(table, out, [](int32_t) {});
    out.Close();
    DbfClose(table);
  }
  const std::string medium = MakeMedium();
  if (medium.empty()) return 1;

  std::vector<double> findMs, namesMs, grepMs, csvMs, recordsMs, scanMs, screenMs;
  std::string found;
  int scanned = 0, taken = 0, status = 0;
  std::vector<std::string> findArgs{"find", kText};
  findArgs.insert(findArgs.end(), catalogues.begin(), catalogues.end());
  {
    tv::TVirtualDriver term;
    TCatalogApp app(term);
    dos::TDriveMap map = dos::Drives();
    map.Set('A', medium);
    dos::ConfigureDrives(map);
    for (int run = 0; run < kRuns; ++run) {
      findMs.push_back(MsOf([&] { status |= Cli(findArgs, &found); }));
      namesMs.push_back(MsOf([] { EngineReadNames(); }));
      grepMs.push_back(MsOf([&] { Grep(exports); }));
      csvMs.push_back(MsOf([&] { status |= Cli({"csv", CatalogueName(0), "KAT0.CSV"}); }));
      recordsMs.push_back(MsOf([] { EngineReadRecords(); }));
      std::filesystem::remove("SCAN.DBF");
      scanMs.push_back(MsOf([&] { status |= Cli({"scan", "A:", "SCAN.DBF"}); }));
      TDbfTable table;
      DbfOpenReadOnly(table, "C:\\SCAN.DBF");
      scanned = table.RecordCount;
      DbfClose(table);
      screenMs.push_back(MsOf([&] { taken = FullScreenScan(app, term, "C:\\SCREEN.DBF"); }));
    }
    app.EmergencyClose();
  }
  size_t lines = 0;
  for (char c : found) lines += c == '\n';
  std::printf("cli: best of %d runs; find gave %zu lines, scan stored %d pictures, the take-over %d\n",
              kRuns, lines, scanned, taken);
  Report("find, 10 catalogues", Best(findMs), "the engine reading their names", Best(namesMs), true);
  Report("find, 10 catalogues", Best(findMs), "grep -c -i over their exports", Best(grepMs), false);
  Report("csv, 32,767 records", Best(csvMs), "the engine reading the records", Best(recordsMs), true);
  Report("scan, 10,000 pictures", Best(scanMs), "the full-screen scan and take-over", Best(screenMs), false);
  if (status != 0 || scanned != kPictures || taken != kPictures) {
    std::fprintf(stderr, "cli: a command failed or stored too little\n");
    return 1;
  }
  return 0;
}
