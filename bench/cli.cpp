// The command line on large catalogues and a large medium, each against a
// floor over the same bytes in the same run (medians of 7 runs, in ms), for
// the classic and for the extended catalogue:
// - find over 10 catalogues of 32,767 records against reading each file in
//   blocks of 64 KiB and matching the folded NAME bytes (and, in an extended
//   catalogue, the HOSTPATH bytes) with a table, no call per record (goal
//   1.5); and, for comparison, against grep -c -i over their text exports,
//   its counts written to a file (grep stops at the first match when its
//   output is /dev/null);
// - csv of 32,767 records into a file against reading the table in blocks
//   and writing every live record's fields, comma-separated, in blocks (goal
//   1.5);
// - scan of a medium of 10,000 pictures into a new catalogue against the
//   full-screen scan and take-over of the same medium (F9's search, then
//   "Alles übernehmen" with Enter on every record dialog).
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "benchfloor.h"
#include "benchtable.h"
#include "blockfloor.h"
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
using namespace blockfloor;

namespace {

constexpr int kRecords = kMaxRecords;
constexpr int kCatalogues = 10;
constexpr int kPictures = 10000;
constexpr int kPictureDirs = 100;
constexpr int kRuns = 7;
constexpr double kGoal = 1.5;
// Found in about one name of a hundred (P001xxxx), in another letter case.
constexpr const char* kText = "p001";

std::string CatalogueName(TCatalogKind kind, int i) {
  return (kind == TCatalogKind::Extended ? "EXT" : "KAT") + std::to_string(i) + ".DBF";
}
const char* KindName(TCatalogKind kind) { return kind == TCatalogKind::Extended ? "extended" : "classic"; }

bool MakeCatalogue(TCatalogKind kind, const std::string& name) {
  TDbfTable table;
  SetCatalogSchema(table, SchemaOf(kind));
  DbfCreate(table, name);
  if (DbfResult != 0) return false;
  for (int n = 1; n <= kRecords; ++n) {
    DbfAppendBlank(table);
    char dir[40], size[12], remark[32];
    std::snprintf(dir, sizeof dir, "A:\\BILDER\\URLAUB\\%04d\\", n % 1000);
    std::snprintf(size, sizeof size, "%d", 1000 + n);
    std::snprintf(remark, sizeof remark, "Bemerkung, Nr. %d", n);
    const std::string values[9] = {ScatteredName(n), dir, "URLAUB92001", "KISTE 7", size,
                                   "640x480", "256", "GIF87a", remark};
    for (int i = 0; i < CatalogFieldCount; ++i) DbfSetField(table, CatalogSchema[i].Name, values[i]);
    if (kind == TCatalogKind::Extended) SetExtendedFacts(table, n);
    if (n % 50 == 0) DbfDelete(table);
  }
  DbfClose(table);
  return DbfResult == 0;
}

int Cli(const std::vector<std::string>& args, std::string* output = nullptr) {
  TStringOutput out, err;
  TCliStreams io{out, err};
  const int status = RunCliCommand(ParseArguments(args), TPictureTypes(), TCatalogKind::Classic, io);
  if (!err.text.empty()) std::fprintf(stderr, "%s", err.text.c_str());
  if (output) *output = out.text;
  return status;
}

// Letter case folded a-z by a table, as the floor of find folds it.
constexpr std::array<uint8_t, 256> kUpper = [] {
  std::array<uint8_t, 256> upper{};
  for (int b = 0; b < 256; ++b) upper[b] = static_cast<uint8_t>(b >= 'a' && b <= 'z' ? b - 32 : b);
  return upper;
}();

// Whether the field's bytes, folded, hold the folded text.
bool Holds(const uint8_t* record, const TFloorField& field, std::string_view text) {
  char folded[256];
  const std::string_view value = ValueOf(record, field);
  for (size_t i = 0; i < value.size(); ++i) folded[i] = static_cast<char>(kUpper[static_cast<uint8_t>(value[i])]);
  return std::string_view(folded, value.size()).find(text) != std::string_view::npos;
}

// The floor of find: each catalogue read in blocks, every live record's NAME
// (and HOSTPATH, where there is one) matched; the matches counted.
size_t FindFloor(const std::vector<std::string>& catalogues) {
  std::string text = kText;
  for (char& c : text) c = static_cast<char>(kUpper[static_cast<uint8_t>(c)]);
  size_t found = 0;
  for (const std::string& catalogue : catalogues) {
    TBlockReader in(catalogue);
    const TFloorField* name = in.Layout().Field(CatalogField::Name);
    const TFloorField* path = in.Layout().Field(CatalogField::HostPath);
    if (!in.Ok() || name == nullptr) return 0;
    in.ForEach(false, [&](const uint8_t* record) {
      if (record[0] == '*') return;
      found += Holds(record, *name, text) || (path && Holds(record, *path, text));
    });
  }
  return found;
}

// The floor of csv: the table read in blocks, every live record's fields
// without their blanks written comma-separated, the rows in blocks.
bool CsvFloor(const std::string& catalogue, const std::string& csvFile) {
  TBlockReader in(catalogue);
  const int out = open(csvFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!in.Ok() || out < 0) {
    if (out >= 0) close(out);
    return false;
  }
  std::string rows;
  rows.reserve(kBlockBytes + 2048);
  bool ok = true;
  const bool read = in.ForEach(false, [&](const uint8_t* record) {
    if (record[0] == '*') return;
    bool first = true;
    for (const TFloorField& field : in.Layout().fields) {
      if (!first) rows += ',';
      first = false;
      std::string_view value = ValueOf(record, field);
      if (field.type == 'N')
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      rows += value;
    }
    rows += "\r\n";
    if (rows.size() >= kBlockBytes) {
      ok = ok && write(out, rows.data(), rows.size()) == static_cast<ssize_t>(rows.size());
      rows.clear();
    }
  });
  ok = ok && write(out, rows.data(), rows.size()) == static_cast<ssize_t>(rows.size());
  close(out);
  return read && ok;
}

// grep -c -i for the text in the exports, its counts written to a file: to
// /dev/null, grep would stop at the first match. (1: nothing found is no
// failure.)
void Grep(const std::vector<std::string>& files) {
  std::vector<std::string> args = {"grep", "-c", "-i", kText};
  args.insert(args.end(), files.begin(), files.end());
  benchtree::RunQuietly(args, 1, "GREP.OUT");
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
  if (goal) {
    benchfloor::ReportRatio(what, measured, base, baseline, kGoal);
    return;
  }
  std::printf("  %-40s %8.2f ms, %-36s %8.2f ms, ratio %5.2f\n", what, measured, base, baseline,
              measured / baseline);
}

}  // namespace

int main() {
  TScratchDrive drive("grdex-bench-cli");
  if (!drive.Ready()) return 1;
  std::printf("cli: making %d catalogues of each kind of %d records and a medium of %d pictures ...\n",
              kCatalogues, kRecords, kPictures);
  constexpr TCatalogKind kKinds[] = {TCatalogKind::Classic, TCatalogKind::Extended};
  std::vector<std::string> catalogues[2], exports;
  for (const TCatalogKind kind : kKinds) {
    std::vector<std::string>& names = catalogues[kind == TCatalogKind::Extended];
    if (!MakeCatalogue(kind, "C:\\" + CatalogueName(kind, 0))) return 1;
    names.push_back(CatalogueName(kind, 0));
    for (int i = 1; i < kCatalogues; ++i) {
      std::filesystem::copy_file(CatalogueName(kind, 0), CatalogueName(kind, i));
      names.push_back(CatalogueName(kind, i));
    }
  }
  for (int i = 0; i < kCatalogues; ++i) {
    TDbfTable table;
    DbfOpenReadOnly(table, "C:\\" + CatalogueName(TCatalogKind::Classic, i));
    dos::TTextWriter out;
    exports.push_back("KAT" + std::to_string(i) + ".TXT");
    out.CreateHost(exports.back());
    WriteExportLines(table, out, [](int32_t) {});
    out.Close();
    DbfClose(table);
  }
  const std::string medium = MakeMedium();
  if (medium.empty()) return 1;

  std::vector<double> findMs[2], findFloorMs[2], csvMs[2], csvFloorMs[2], grepMs, scanMs, screenMs;
  std::string found[2];
  size_t floorFound[2] = {0, 0};
  int scanned = 0, taken = 0, status = 0;
  bool csvFloorOk = true;
  {
    tv::TVirtualDriver term;
    TCatalogApp app(term);
    dos::TDriveMap map = dos::Drives();
    map.Set('A', medium);
    dos::ConfigureDrives(map);
    for (int run = 0; run < kRuns; ++run) {
      for (int k = 0; k < 2; ++k) {
        std::vector<std::string> findArgs{"find", kText};
        findArgs.insert(findArgs.end(), catalogues[k].begin(), catalogues[k].end());
        findMs[k].push_back(MsOf([&] { status |= Cli(findArgs, &found[k]); }));
        findFloorMs[k].push_back(MsOf([&] { floorFound[k] = FindFloor(catalogues[k]); }));
        csvMs[k].push_back(MsOf([&] { status |= Cli({"csv", catalogues[k][0], "KAT.CSV"}); }));
        csvFloorMs[k].push_back(MsOf([&] { csvFloorOk = CsvFloor(catalogues[k][0], "FLOOR.CSV") && csvFloorOk; }));
      }
      grepMs.push_back(MsOf([&] { Grep(exports); }));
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
  bool sameFinds = true;
  for (const TCatalogKind kind : kKinds) {
    const int k = kind == TCatalogKind::Extended;
    size_t lines = 0;
    for (char c : found[k]) lines += c == '\n';
    sameFinds = sameFinds && lines == floorFound[k];
    std::printf("cli, %s catalogues: medians of %d runs; find gave %zu lines, its floor %zu matches\n",
                KindName(kind), kRuns, lines, floorFound[k]);
    Report("find, 10 catalogues", Median(findMs[k]), "blocks read, NAME matched", Median(findFloorMs[k]), true);
    Report("csv, 32,767 records", Median(csvMs[k]), "blocks read, rows written in blocks",
           Median(csvFloorMs[k]), true);
  }
  std::printf("cli: scan stored %d pictures, the take-over %d\n", scanned, taken);
  Report("find, 10 classic catalogues", Median(findMs[0]), "grep -c -i over their exports", Median(grepMs),
         false);
  Report("scan, 10,000 pictures", Median(scanMs), "the full-screen scan and take-over", Median(screenMs), false);
  if (status != 0 || scanned != kPictures || taken != kPictures || !csvFloorOk || !sameFinds) {
    std::fprintf(stderr, "cli: a command or a floor failed, stored too little or found another number\n");
    return 1;
  }
  return 0;
}
