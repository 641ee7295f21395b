// A report of all entries to a file: OutputRun of scope 2 through a five-line
// form file, for catalogues of 1,000 and 10,000 entries, against a plain loop
// that produces the same bytes (the engine reads each record in list order and
// hand-written code lays out the five lines into the same kind of writer).
// Prints the medians in ms, their ratio, and the cost per entry at both
// sizes (equal when the cost grows linearly).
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
#include "dos/textfile.h"
#include "report/options.h"
#include "report/output.h"
#include "shell/app.h"
#include "shell/entryline.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"

namespace {

constexpr int kRuns = 7;
constexpr double kGoal = 2.0;
constexpr const char* kForm =
    "Datei: #NAM12L  Gr\x94\xE1" "e: #SIZ08R Bytes\r\n"
    "  Verzeichnis: #DIR00L\r\n"
    "  Disk #VOL11L Box #BOX05C\r\n"
    "  #RES09L #COL05R Farben, #TYP10L #REM00L\r\n"
    "--------------------------------------------------\r\n";

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool MakeCatalogue(const std::string& name, int records) {
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, name);
  if (DbfResult != 0) return false;
  char text[32];
  for (int n = 1; n <= records; ++n) {
    DbfAppendBlank(table);
    std::snprintf(text, sizeof text, "P%07d.GIF", static_cast<int>((n * 7919L) % 1000003L));
    DbfSetField(table, CatalogField::Name, text);
    DbfSetField(table, CatalogField::Dir, "\\BILDER\\URLAUB\\1992");
    DbfSetField(table, CatalogField::Volume, "URLAUB92001");
    std::snprintf(text, sizeof text, "K%d", n % 40);
    DbfSetField(table, CatalogField::Box, text);
    std::snprintf(text, sizeof text, "%d", 1000 + n * 37 % 900000);
    DbfSetField(table, CatalogField::Size, text);
    DbfSetField(table, CatalogField::Res, "640x480");
    DbfSetField(table, CatalogField::Colors, "256");
    DbfSetField(table, CatalogField::Type, "GIF 89a");
    DbfSetField(table, CatalogField::Remark, n % 3 ? "" : "Strand bei Nacht");
  }
  DbfClose(table);
  return DbfResult == 0;
}

std::string Left(std::string value, size_t width) {
  value.resize(width, ' ');
  return value;
}
std::string Right(const std::string& value, size_t width) {
  return value.size() >= width ? value.substr(0, width) : std::string(width - value.size(), ' ') + value;
}
std::string Centre(const std::string& value, size_t width) {
  if (value.size() >= width) return value.substr(0, width);
  const size_t blanks = width - value.size();
  return std::string((blanks + 1) / 2, ' ') + value + std::string(blanks / 2, ' ');
}

// The same report, laid out by hand.
void PlainLoop(TCatalogApp& app, const std::string& reportName) {
  TDbfTable& table = *app.DatabaseTable;
  dos::TTextWriter report;
  report.Create(reportName);
  for (int i = 0; i < app.EntryList->Count(); ++i) {
    DbfGoto(table, EntryLineRecord(app.EntryList->At(i)));
    auto field = [&](std::string_view name) { return DbfGetField(table, name); };
    report.WriteLine("Datei: " + Left(field(CatalogField::Name), 12) + "  Gr\x94\xE1" "e: " +
                     Right(field(CatalogField::Size), 8) + " Bytes");
    report.WriteLine("  Verzeichnis: " + field(CatalogField::Dir));
    report.WriteLine("  Disk " + Left(field(CatalogField::Volume), 11) + " Box " +
                     Centre(field(CatalogField::Box), 5));
    report.WriteLine("  " + Left(field(CatalogField::Res), 9) + " " + Right(field(CatalogField::Colors), 5) +
                     " Farben, " + Left(field(CatalogField::Type), 10) + " " + field(CatalogField::Remark));
    report.WriteLine(std::string(50, '-'));
  }
  report.Close();
}

std::string ReadAll(const std::string& name) {
  std::string bytes;
  if (FILE* f = std::fopen(name.c_str(), "rb")) {
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}

struct TFigures {
  double report = 0, plain = 0;
  size_t bytes = 0;
  bool same = false;
};

TFigures Measure(tv::TVirtualDriver& term, TCatalogApp& app, const std::string& catalogue) {
  term.Key("Enter");  // answers the loader's message box
  app.LoadDatabase(catalogue);
  app.OutputDestination = OutputToFile;
  app.OutputFileName = "REPORT.TXT";
  app.FormFileName = "C:\\BENCH.FRM";
  std::vector<double> report, plain;
  for (int i = 0; i < kRuns; ++i) {
    auto start = std::chrono::steady_clock::now();
    PlainLoop(app, "PLAIN.TXT");
    plain.push_back(Since(start));
    start = std::chrono::steady_clock::now();
    app.OutputRun(OutputScopeAll);
    report.push_back(Since(start));
  }
  const std::string a = ReadAll("REPORT.TXT"), b = ReadAll("PLAIN.TXT");
  return {Median(report), Median(plain), a.size(), a == b && !a.empty()};
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "grdex-bench-report-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path root = std::filesystem::canonical(pattern);
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(root);
  dos::ConfigureDrives("C=" + root.string());
  int status = 0;
  {
    tv::TVirtualDriver term;
    TCatalogApp app(term);
    if (FILE* f = std::fopen("BENCH.FRM", "wb")) {
      std::fputs(kForm, f);
      std::fclose(f);
    }
    if (!MakeCatalogue("C:\\SMALL.DBF", 1000) || !MakeCatalogue("C:\\LARGE.DBF", 10000)) {
      std::fputs("cannot write the catalogues\n", stderr);
      status = 1;
    } else {
      const TFigures small = Measure(term, app, "C:\\SMALL.DBF");
      const TFigures large = Measure(term, app, "C:\\LARGE.DBF");
      for (const auto& [entries, f] : {std::pair{1000, small}, std::pair{10000, large}}) {
        const double ratio = f.report / f.plain;
        std::printf("%5d entries, five-line form, %zu bytes: plain loop %.2f ms, OutputRun %.2f ms, "
                    "ratio %.2f (goal %.2f)%s%s\n",
                    entries, f.bytes, f.plain, f.report, ratio, kGoal, ratio > kGoal ? "  OVER" : "",
                    f.same ? "" : "  (REPORTS DIFFER)");
        if (!f.same) status = 1;
      }
      std::printf("per entry: %.2f us at 1,000, %.2f us at 10,000 (growth %.2f, 1.00 = linear)\n",
                  small.report * 1000 / 1000, large.report * 1000 / 10000,
                  (large.report / 10000) / (small.report / 1000));
    }
    app.EmergencyClose();
  }
  std::filesystem::current_path(saved);
  dos::ConfigureDrivesFromEnvironment();
  std::filesystem::remove_all(root);
  return status;
}
