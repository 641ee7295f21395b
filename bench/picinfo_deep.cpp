// Picture headers through DOS paths on the deep tree (2,000 directories):
// AnalyzePicture of 10,000 pictures spread over all directories, inside one
// operation scope as a take-over run opens it, against the floor of opening
// each file by its host path, reading 128 bytes and closing it. Also shown:
// the layer's own open of the host path (its rules for regular files), and
// the same loop without a scope, where every directory is checked per file,
// and the resolution of the DOS paths alone, in a scope.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "benchtree.h"
#include "dos/blockfile.h"
#include "dos/drives.h"
#include "dos/listing.h"
#include "dos/paths.h"
#include "dos/resolve.h"
#include "pictures/picinfo.h"

namespace fs = std::filesystem;
using namespace benchtree;

namespace {

constexpr int kFiles = 10000;
constexpr int kRounds = 7;  // best of, rounds alternating against a busy machine
constexpr double kGoal = 1.5;

std::string Slurp(const fs::path& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY);
  char buffer[4096];
  for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(n));
  if (fd >= 0) close(fd);
  return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::perror(path.c_str());
    std::exit(1);
  }
  close(fd);
}

// A real picture of the file's own type in place of the empty file.
const std::string& SampleFor(const std::string& path) {
  static const fs::path dir = fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/pictures";
  static const std::string gif = Slurp(dir / "G89_256.GIF"), pcx = Slurp(dir / "P8X1.PCX"),
                           bmp = Slurp(dir / "B8.BMP"), tga = Slurp(dir / "T8.TGA");
  std::string ext = path.substr(path.size() - 3);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == "GIF" ? gif : ext == "PCX" ? pcx : ext == "BMP" ? bmp : tga;
}

}  // namespace

int main() {
  std::printf("picinfo_deep: generating the tree ...\n");
  const std::string root = MakeTree("grdex-headers-bench");
  dos::ConfigureDrives("C=" + root);
  const std::vector<std::string> all = PicturePaths(root);
  std::vector<std::string> hostPaths, dosPaths;
  // One picture in every four, of each type in turn.
  for (size_t k = 0; k < kFiles && 4 * k + 3 < all.size(); ++k) {
    const size_t i = 4 * k + k % 4;
    WriteFile(all[i], SampleFor(all[i]));
    std::string dosPath;
    if (dos::DosPathOfHost(all[i], dosPath) != 0) {
      std::fprintf(stderr, "picinfo_deep: no DOS path for %s\n", all[i].c_str());
      return 1;
    }
    hostPaths.push_back(all[i]);
    dosPaths.push_back(dosPath);
  }

  volatile unsigned sink = 0;
  int misread = 0;
  auto floor = [&] {
    unsigned char block[128];
    for (const std::string& path : hostPaths) {
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0 && read(fd, block, sizeof block) > 6) sink = sink + block[6];
      if (fd >= 0) close(fd);
    }
  };
  auto layerOpen = [&] {
    unsigned char block[128];
    for (const std::string& path : hostPaths) {
      dos::TBlockFile file;
      if (file.OpenHost(path, dos::OpenMode::ReadOnly) == 0 && file.ReadAt(0, block, 128) == 0)
        sink = sink + block[6];
    }
  };
  auto analyze = [&] {
    misread = 0;
    for (const std::string& path : dosPaths) {
      PictureInfo info;
      AnalyzePicture(path, info);
      misread += !info.Remark.empty() || info.Type.empty();
      sink = sink + info.Width;
    }
  };
  auto analyzeInScope = [&] {
    dos::TListingScope scope;
    analyze();
  };
  auto resolveInScope = [&] {
    dos::TListingScope scope;
    for (const std::string& path : dosPaths) {
      dos::TResolvedPath resolved;
      if (dos::ResolvePath(path, resolved, dos::TPathCheck::LastDir) == 0) sink = sink + resolved.exists;
    }
  };

  floor();  // warm the page and directory caches
  analyzeInScope();
  double f = 1e30, layer = 1e30, scoped = 1e30, unscoped = 1e30, resolving = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    f = std::min(f, Seconds(floor));
    layer = std::min(layer, Seconds(layerOpen));
    scoped = std::min(scoped, Seconds(analyzeInScope));
    unscoped = std::min(unscoped, Seconds(analyze));
    resolving = std::min(resolving, Seconds(resolveInScope));
  }
  const size_t cached = dos::CachedListingCount();
  dos::ConfigureDrivesFromEnvironment();
  RemoveTree(root);

  auto us = [](double s) { return s * 1e6 / kFiles; };
  std::printf("picinfo_deep: headers of %d pictures in %d directories, best of %d\n", kFiles,
              kTopDirs * (kSubDirs + 1), kRounds);
  std::printf("  floor (open, read 128, close; host paths)  %8.2f us/file\n", us(f));
  std::printf("  the layer's open of the host path          %8.2f us/file\n", us(layer));
  std::printf("  AnalyzePicture, one operation scope        %8.2f us/file\n", us(scoped));
  std::printf("  AnalyzePicture, no scope                   %8.2f us/file\n", us(unscoped));
  std::printf("  of it the DOS path's resolution alone      %8.2f us/file\n", us(resolving));
  std::printf("  listings cached at the end                 %8zu\n", cached);
  std::printf("  ratio AnalyzePicture / floor               %8.2f (goal %.2f)%s\n", scoped / f, kGoal,
              scoped / f > kGoal ? "  OVER" : "");
  std::printf("  ratio AnalyzePicture / the layer's open    %8.2f\n", scoped / layer);
  if (misread) std::printf("WARNING: %d files not analysed as pictures\n", misread);
  return misread ? 1 : 0;
}
