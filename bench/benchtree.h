// Shared by the benchmarks that search a directory tree: a generated tree of
// about 50,000 files in 2,000 directories, `find` run on it without a shell,
// and timing helpers.
#pragma once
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

extern char** environ;

namespace benchtree {

constexpr int kTopDirs = 40;
constexpr int kSubDirs = 49;      // 40 + 40 * 49 = 2,000 directories
constexpr int kFilesPerDir = 25;  // 50,000 files

inline void Touch(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) close(fd);
}

// Pictures in both cases and with long names that need aliases, and some
// other files, as on a disk gathered from everywhere.
inline std::string FileName(int seed, int i) {
  char name[64];
  const int n = seed * kFilesPerDir + i;
  switch (i % 5) {
    case 0: std::snprintf(name, sizeof name, "IMG%05d.GIF", n); break;
    case 1: std::snprintf(name, sizeof name, "foto%04d.pcx", n % 10000); break;
    case 2: std::snprintf(name, sizeof name, "B%07d.BMP", n); break;
    case 3: std::snprintf(name, sizeof name, "Urlaub am Meer %05d.tga", n); break;
    default: std::snprintf(name, sizeof name, "t%06d.txt", n); break;
  }
  return name;
}

inline void FillDir(const std::string& dir, int seed) {
  for (int i = 0; i < kFilesPerDir; ++i) Touch(dir + "/" + FileName(seed, i));
}

// The host paths of the tree's pictures, directory by directory as a scan
// lists them (40,000 of them: four files in five).
inline std::vector<std::string> PicturePaths(const std::string& root) {
  std::vector<std::string> paths;
  int seed = 0;
  auto add = [&](const std::string& dir) {
    for (int i = 0; i < kFilesPerDir; ++i)
      if (i % 5 != 4) paths.push_back(dir + "/" + FileName(seed, i));
    ++seed;
  };
  for (int t = 0; t < kTopDirs; ++t) {
    const std::string top = root + "/Album " + std::to_string(t);
    add(top);
    for (int s = 0; s < kSubDirs; ++s) add(top + "/SUB" + std::to_string(s));
  }
  return paths;
}

// Makes the tree under a new directory in /tmp and returns its path.
inline std::string MakeTree(const char* prefix) {
  std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  const std::string root = pattern;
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

inline int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return remove(path);
}
inline void RemoveTree(const std::string& root) {
  nftw(root.c_str(), RemoveEntry, 64, FTW_DEPTH | FTW_PHYS);
}

inline double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The run least disturbed by the rest of the machine: on a busy one the
// scheduler stretches the side with more work of its own more often, so
// medians drift with the load while the best runs do not.
inline double Best(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A tool of the system run without a shell in between, output to
// /dev/null, or to the file output for a tool that stops early when its
// output goes nowhere (grep); says so when it cannot be run or exits above
// worstStatus.
inline void RunQuietly(std::vector<std::string> args, int worstStatus = 0, const char* output = nullptr) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  int status = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
      waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) > worstStatus)
    std::fprintf(stderr, "%s failed\n", argv[0]);
  posix_spawn_file_actions_destroy(&actions);
}

// find itself; withStat makes it read every file's size, time and mode as a
// full search does.
inline void RunFind(const std::string& root, bool withStat = false) {
  std::vector<std::string> args = {"find", root};
  if (withStat) args.insert(args.end(), {"-printf", "%s %T@ %m\\n"});
  RunQuietly(args);
}

}  // namespace benchtree
