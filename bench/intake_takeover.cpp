// "~A~lles übernehmen" over N found files of the deep tree, on the virtual
// terminal (one Enter per record dialog): the cost per file taken at 1,000
// files against that at 32,767, where the run takes 10,001 files (the entry
// list's limit) and stops at the next. Each run starts from an empty
// catalogue. A take-over linear in N costs the same per file at both sizes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "benchtree.h"
#include "dbf/dbf.h"
#include "dos/drives.h"
#include "dos/paths.h"
#include "entry/catalogschema.h"
#include "intake/found.h"
#include "pictures/scannedfile.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"

using namespace benchtree;

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 32767;
constexpr int kRuns = 5;
constexpr double kGoal = 1.2;
constexpr const char* kCatalogue = "C:\\TAKEOVER.DBF";

struct TRun {
  double seconds = 0;
  int taken = 0;
};

TRun TakeOverAll(TCatalogApp& app, tv::TVirtualDriver& term, const std::vector<std::string>& dosPaths,
                 int count) {
  // An empty catalogue, as after "Neu".
  app.CloseDatabase();
  SetCatalogSchema(*app.DatabaseTable);
  DbfCreate(*app.DatabaseTable, kCatalogue);
  app.DatabaseOpen = DbfResult == 0;
  app.DatabaseFileName = kCatalogue;

  tv::TStringCollection found(20, 10);
  for (int i = 0; i < count; ++i) found.Insert(dosPaths[i]);
  const int expected = std::min(count, MaxScanEntries + 1);
  term.Key("Alt-A");
  for (int i = 0; i < expected; ++i) term.Key("Enter");  // each record dialog
  if (expected < count) term.Key("Enter").Key("Esc");   // the limit's message, then leave

  TRun run;
  run.seconds = Seconds([&] {
    RunFoundFilesDialog(
        [&app](const std::string& path, std::string& vol, std::string& box, std::string& remark) {
          return app.AddScannedFile(path, vol, box, remark);
        },
        found, "BENCH");
  });
  run.taken = app.EntryList->Count();
  if (run.taken != expected || term.Pending() != 0) {
    std::fprintf(stderr, "intake_takeover: %d of %d files taken, %zu steps left\n", run.taken,
                 expected, term.Pending());
    std::exit(1);
  }
  return run;
}

}  // namespace

int main() {
  std::printf("intake_takeover: generating the tree ...\n");
  const std::string root = MakeTree("grdex-takeover-bench");
  dos::ConfigureDrives("C=" + root);
  std::vector<std::string> dosPaths;
  for (const std::string& host : PicturePaths(root)) {
    if (static_cast<int>(dosPaths.size()) == kLarge) break;
    std::string dosPath;
    if (dos::DosPathOfHost(host, dosPath) != 0) return 1;
    dosPaths.push_back(dosPath);
  }
  std::vector<double> small, large;
  int takenLarge = 0;
  {
    tv::TVirtualDriver term;
    TCatalogApp app(term);
    for (int run = 0; run < kRuns; ++run) {
      const TRun s = TakeOverAll(app, term, dosPaths, kSmall);
      small.push_back(s.seconds / s.taken);
      const TRun l = TakeOverAll(app, term, dosPaths, kLarge);
      large.push_back(l.seconds / l.taken);
      takenLarge = l.taken;
    }
    app.CloseDatabase();
    app.EmergencyClose();
  }
  dos::ConfigureDrivesFromEnvironment();
  RemoveTree(root);

  const double s = Best(small), l = Best(large);
  std::printf("intake_takeover: best of %d runs, per file taken\n", kRuns);
  std::printf("  %5d found, %5d taken                 %8.2f us\n", kSmall, kSmall, s * 1e6);
  std::printf("  %5d found, %5d taken                 %8.2f us\n", kLarge, takenLarge, l * 1e6);
  std::printf("  ratio                                  %8.2f (goal %.2f)%s\n", l / s, kGoal,
              l / s > kGoal ? "  OVER" : "");
  return 0;
}
