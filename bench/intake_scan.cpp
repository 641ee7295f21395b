// The disk scan of F9 (SearchPictures with its progress window redrawn per
// directory, the found paths in their sorted collection) over a generated tree
// of about 50,000 files in 2,000 directories, against `find` on the same tree
// in the same run. Prints the median of several runs of each and their ratio,
// and the DOS layer's directory search alone for where the time goes.
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dos/clock.h"
#include "dos/drives.h"
#include "dos/find.h"
#include "intake/scan.h"
#include "shell/progress.h"
#include "tv/collection.h"
#include "tv/driver/driver.h"
#include "tv/program.h"

extern char** environ;

namespace {

constexpr int kTopDirs = 40;
constexpr int kSubDirs = 49;      // 40 + 40 * 49 = 2,000 directories
constexpr int kFilesPerDir = 25;  // 50,000 files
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

void Touch(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) close(fd);
}

// Pictures in both cases and with long names that need aliases, and some
// other files, as on a disk gathered from everywhere.
void FillDir(const std::string& dir, int seed) {
  for (int i = 0; i < kFilesPerDir; ++i) {
    char name[64];
    int n = seed * kFilesPerDir + i;
    switch (i % 5) {
      case 0: std::snprintf(name, sizeof name, "IMG%05d.GIF", n); break;
      case 1: std::snprintf(name, sizeof name, "foto%04d.pcx", n % 10000); break;
      case 2: std::snprintf(name, sizeof name, "B%07d.BMP", n); break;
      case 3: std::snprintf(name, sizeof name, "Urlaub am Meer %05d.tga", n); break;
      default: std::snprintf(name, sizeof name, "t%06d.txt", n); break;
    }
    Touch(dir + "/" + name);
  }
}

std::string MakeTree() {
  char pattern[] = "/tmp/grdex-scan-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  std::string root = pattern;
  int seed = 0;
  for (int t = 0; t < kTopDirs; ++t) {
    std::string top = root + "/Album " + std::to_string(t);
    mkdir(top.c_str(), 0755);
    FillDir(top, seed++);
    for (int s = 0; s < kSubDirs; ++s) {
      std::string sub = top + "/SUB" + std::to_string(s);
      mkdir(sub.c_str(), 0755);
      FillDir(sub, seed++);
    }
  }
  return root;
}

int Remove(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void RunFind(const std::string& root) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"find", root};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  int status = 0;
  if (posix_spawnp(&child, "find", &actions, nullptr, argv.data(), environ) != 0 ||
      waitpid(child, &status, 0) < 0 || status != 0)
    std::fprintf(stderr, "find failed\n");
  posix_spawn_file_actions_destroy(&actions);
}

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
      SearchPictures("C:\\", true, foundFiles, [&](const std::string& dir) {
        ++figures.dirs;
        progress.SetText(dir.substr(0, 32));
      });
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
  const std::string root = MakeTree();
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
  const double scanMedian = Median(scan), findMedian = Median(find);
  std::printf("intake_scan: median of %d runs\n", kRuns);
  std::printf("  SearchPictures with progress window    %8.1f ms\n", scanMedian * 1000);
  std::printf("  find                                   %8.1f ms\n", findMedian * 1000);
  std::printf("  ratio                                  %8.2f (limit %.2f)\n",
              scanMedian / findMedian, kLimit);
  std::printf("  the directory search alone             %8.1f ms\n", Median(bare) * 1000);
  if (chdir("/") != 0) return 1;
  nftw(root.c_str(), Remove, 32, FTW_DEPTH | FTW_PHYS);
  return 0;
}
