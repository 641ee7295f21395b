// Full recursive directory search through FindFirst / FindNext over a
// generated tree of about 50,000 files in 2,000 directories, against `find`
// on the same tree in the same run. Prints the median of several runs of each
// and their ratio.
#include <fcntl.h>
#include <spawn.h>
#include <ftw.h>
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

#include "dos/drives.h"
#include "dos/find.h"

extern char** environ;

namespace {

constexpr int kTopDirs = 40;
constexpr int kSubDirs = 49;        // 40 + 40 * 49 = 2,000 directories
constexpr int kFilesPerDir = 25;    // 50,000 files
constexpr int kRuns = 7;

void Touch(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) close(fd);
}

// Mostly valid short names in both cases, a fifth long names that need
// aliases, as on a disk of pictures gathered from everywhere.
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
  char pattern[] = "/tmp/grdex-bench-XXXXXX";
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

// find itself, without a shell in between, output to /dev/null.
void RunFind(const std::string& root, bool withStat) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"find", root};
  if (withStat) args.insert(args.end(), {"-printf", "%s %T@ %m\\n"});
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
  std::string root = MakeTree();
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
  nftw(root.c_str(), Remove, 32, FTW_DEPTH | FTW_PHYS);
  return 0;
}
