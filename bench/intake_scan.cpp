// The disk scan of F9 (SearchPictures with its progress window redrawn per
// directory, the found paths in their sorted collection) over a generated tree
// of about 50,000 files in 2,000 directories, against `find` on the same tree
// in the same run. Prints the best of several runs of each and their ratio,
// and the DOS layer's directory search alone for where the time goes.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/clock.h"
#include "dos/drives.h"
#include "dos/find.h"
#include "pictures/scan.h"
#include "tv/collection.h"
#include "tv/driver/driver.h"
#include "tv/program.h"
#include "workspace/progress.h"

#include "benchtree.h"

namespace {

using namespace benchtree;

constexpr int kRuns = 11;
constexpr double kLimit = 1.5;

// A terminal that keeps what it is given, on the real clock, so the program
// repaints and flushes as often as it would on a real one (every ~15 ms).
class TBenchTerminal final : public tv::TDriver {
 public:
  tv::TPoint Size() override { return {80, 25}; }
  void Update(const tv::TScreenBuffer& screen, tv::TPoint, bool, bool) override {
    shown_ = screen;
    ++updates_;
  }
  void Flush() override {}
  bool GetEvent(tv::TEvent&, int) override { return false; }
  void Suspend() override {}
  void Resume() override {}
  dos::TClock& Clock() override { return dos::RealClock(); }
  long Updates() const { return updates_; }

 private:
  tv::TScreenBuffer shown_{80, 25};
  long updates_ = 0;
};

struct TScanFigures {
  int found = 0;
  int dirs = 0;
};

// What ReadDisk does between the two dialogs.
double TimeScan(const std::string& root, TScanFigures& figures) {
  return Seconds([&] {
    dos::ConfigureDrives("C=" + root);  // fresh state, no listings cached
    tv::TStringCollection foundFiles(20, 10);
    figures.dirs = 0;
    {
      TProgressWindow progress;
      foundFiles.InsertAll(SearchPictures("C:\\", true, [&](const std::string& dir) {
        ++figures.dirs;
        progress.SetText(dir.substr(0, 32));
      }));
    }
    figures.found = foundFiles.Count();
  });
}

// The directory search alone, as the DOS layer's own benchmark does it.
int BareSearch(const std::string& dir) {
  int files = 0;
  dos::TSearchRec rec;
  int r = dos::FindFirst(dir + "*.*", dos::faAnyFile, rec, dos::TFindDetail::NamesOnly);
  for (; r == 0; r = dos::FindNext(rec)) {
    if (!(rec.Attr & dos::faDirectory)) ++files;
    else if (rec.Name != "." && rec.Name != "..") files += BareSearch(dir + rec.Name + "\\");
  }
  return files;
}

double TimeBareSearch(const std::string& root) {
  return Seconds([&] {
    dos::ConfigureDrives("C=" + root);
    BareSearch("C:\\");
  });
}

}  // namespace

int main() {
  std::printf("intake_scan: generating the tree ...\n");
  const std::string root = MakeTree("grdex-scan-bench");
  TBenchTerminal terminal;
  tv::TApplication app(terminal, &tv::TProgram::InitStatusLine, &tv::TProgram::InitMenuBar,
                       &tv::TProgram::InitDeskTop);
  std::vector<double> scan, bare, find;
  TScanFigures figures;
  for (int run = 0; run <= kRuns; ++run) {  // run 0 warms the caches
    const long updatesBefore = terminal.Updates();
    const double scanTime = TimeScan(root, figures);
    const long repaints = terminal.Updates() - updatesBefore;
    const double findTime = Seconds([&] { RunFind(root); });
    const double bareTime = TimeBareSearch(root);
    if (run == 0) {
      std::printf("intake_scan: %d pictures found in %d directories, %ld repaints per scan\n",
                  figures.found, figures.dirs, repaints);
      continue;
    }
    scan.push_back(scanTime);
    find.push_back(findTime);
    bare.push_back(bareTime);
  }
  const double scanBest = Best(scan), findBest = Best(find);
  std::printf("intake_scan: best of %d runs (medians %.1f and %.1f ms)\n", kRuns, Median(scan) * 1000,
              Median(find) * 1000);
  std::printf("  SearchPictures with progress window    %8.1f ms\n", scanBest * 1000);
  std::printf("  find                                   %8.1f ms\n", findBest * 1000);
  std::printf("  ratio                                  %8.2f (limit %.2f)\n",
              scanBest / findBest, kLimit);
  std::printf("  the directory search alone             %8.1f ms\n", Best(bare) * 1000);
  if (chdir("/") != 0) return 1;
  RemoveTree(root);
  return 0;
}
