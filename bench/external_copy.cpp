// Copying a 50 MB picture the way "Grafik kopieren" does (blocks of 65,000
// bytes through the DOS layer, the bar computed before every block) against
// `cp` of the same file in the same run. Prints the median of several runs
// of each and their ratio.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "external/copy.h"

#include "benchtree.h"

namespace {

using namespace benchtree;

constexpr int kRuns = 15;
// 52,428,800 bytes, which at 65,000 bytes a block makes 806 full blocks and a last one of 38,800.
constexpr size_t kPictureBytes = 50u * 1024 * 1024;

// Fills the file in 1 MiB pieces. The size must stay a multiple of the piece, since whole pieces
// are written: 50 of them here.
void WritePicture(const std::string& path) {
  std::vector<char> bytes(1 << 20);
  unsigned seed = 12345;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (size_t done = 0; done < kPictureBytes; done += bytes.size()) {
    // The seed runs on from piece to piece, so the pieces differ; unsigned overflow wraps by
    // definition, and the shift skips the weak low bits of the generator.
    for (char& b : bytes) b = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::exit(1);
  }
  close(fd);
}

void RunCp(const std::string& from, const std::string& to) {
  std::vector<std::string> args = {"cp", from, to};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must neither change nor go away before the
  // spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  int status = 0;
  // The wait is reached only if the spawn succeeded; a nonzero status covers both an error exit
  // and a signal.
  if (posix_spawnp(&child, "cp", nullptr, nullptr, argv.data(), environ) != 0 ||
      waitpid(child, &status, 0) < 0 || status != 0)
    std::fprintf(stderr, "cp failed\n");
}

}  // namespace

int main() {
  char pattern[] = "/tmp/grdex-bench-copy-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string root = pattern;
  mkdir((root + "/DISK").c_str(), 0755);
  mkdir((root + "/ZIEL").c_str(), 0755);
  WritePicture(root + "/DISK/FOTO.GIF");
  dos::ConfigureDrives("C=" + root);

  std::vector<double> ours, cp;
  int bars = 0;
  for (int run = 0; run <= kRuns; ++run) {  // run 0 warms the caches
    // Each run has to create its target anew, as cp does below; on run 0 there is nothing to
    // remove yet.
    unlink((root + "/ZIEL/FOTO.GIF").c_str());
    const double ourTime = Seconds([&] {
      if (CopyFileInBlocks("C:\\DISK\\FOTO.GIF", "C:\\ZIEL\\FOTO.GIF", [&](int) { ++bars; }) !=
          TCopyOutcome::Copied)
        std::fprintf(stderr, "copy failed\n");
    });
    unlink((root + "/ZIEL/CP.GIF").c_str());
    const double cpTime = Seconds([&] { RunCp(root + "/DISK/FOTO.GIF", root + "/ZIEL/CP.GIF"); });
    if (run == 0) continue;
    ours.push_back(ourTime);
    cp.push_back(cpTime);
  }
  const double oursMedian = Median(ours), cpMedian = Median(cp);
  std::printf("external_copy: a picture of %zu bytes, median of %d runs\n", kPictureBytes, kRuns);
  std::printf("  CopyFileInBlocks (65,000-byte blocks)  %8.1f ms\n", oursMedian * 1000);
  std::printf("  cp                                     %8.1f ms\n", cpMedian * 1000);
  std::printf("  ratio                                  %8.2f (goal 1.30)\n", oursMedian / cpMedian);
  if (chdir("/") != 0) return 1;
  RemoveTree(root);
  // bars also counts the warm-up run; zero means the bar callback was never called.
  return bars > 0 ? 0 : 1;
}
