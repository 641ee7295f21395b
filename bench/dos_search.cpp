// Full recursive directory search through FindFirst / FindNext over a
// generated tree of about 50,000 files in 2,000 directories, against `find`
// on the same tree in the same run. Prints the median of several runs of each
// and their ratio.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/find.h"

#include "benchtree.h"

namespace {

using namespace benchtree;

constexpr int kRuns = 7;

// The scan the program does: depth first, a full path per file.
size_t DosSearch(const std::string& dir, dos::TFindDetail detail, std::vector<std::string>& paths) {
  size_t dirs = 1;
  dos::TSearchRec rec;
  for (int r = dos::FindFirst(dir + "*.*", dos::faAnyFile, rec, detail); r == 0;
       r = dos::FindNext(rec)) {
    if (rec.Attr & dos::faDirectory) {
      if (rec.Name != "." && rec.Name != "..")
        dirs += DosSearch(dir + rec.Name + "\\", detail, paths);
    } else if (!(rec.Attr & dos::faVolumeID)) {
      paths.push_back(dir + rec.Name);
    }
  }
  return dirs;
}

double TimeDosSearch(const std::string& root, dos::TFindDetail detail, size_t& files, size_t& dirs) {
  std::vector<std::string> paths;
  paths.reserve(60000);
  double time = Seconds([&] {
    dos::ConfigureDrives("C=" + root);  // fresh state, no listings cached
    dirs = DosSearch("C:\\", detail, paths);
  });
  files = paths.size();
  return time;
}

}  // namespace

int main() {
  std::printf("dos_search: generating the tree ...\n");
  std::string root = MakeTree("grdex-bench");
  std::vector<double> names, full, find, findStat;
  size_t files = 0, dirs = 0;
  for (int run = 0; run <= kRuns; ++run) {  // run 0 warms the caches
    double namesTime = TimeDosSearch(root, dos::TFindDetail::NamesOnly, files, dirs);
    double fullTime = TimeDosSearch(root, dos::TFindDetail::Full, files, dirs);
    double findTime = Seconds([&] { RunFind(root, false); });
    double findStatTime = Seconds([&] { RunFind(root, true); });
    if (run == 0) continue;
    names.push_back(namesTime);
    full.push_back(fullTime);
    find.push_back(findTime);
    findStat.push_back(findStatTime);
  }
  double namesMedian = Median(names), fullMedian = Median(full);
  double findMedian = Median(find), findStatMedian = Median(findStat);
  std::printf("dos_search: %zu files in %zu directories, median of %d runs\n", files, dirs, kRuns);
  std::printf("  FindFirst/FindNext, names (the scan)   %8.1f ms\n", namesMedian * 1000);
  std::printf("  find                                   %8.1f ms\n", findMedian * 1000);
  std::printf("  ratio                                  %8.2f (limit 1.50)\n", namesMedian / findMedian);
  std::printf("  FindFirst/FindNext, full details       %8.1f ms\n", fullMedian * 1000);
  std::printf("  find -printf size, time, mode          %8.1f ms\n", findStatMedian * 1000);
  std::printf("  ratio                                  %8.2f\n", fullMedian / findStatMedian);
  if (chdir("/") != 0) return 1;
  RemoveTree(root);
  return 0;
}
