// Picture header analysis over 10,000 small picture files, against the floor
// of opening each file, reading 128 bytes and closing it, and against
// ImageMagick's identify -ping and file(1) on the same files.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dos/blockfile.h"
#include "dos/paths.h"
#include "pictures/picinfo.h"

namespace fs = std::filesystem;

namespace {

constexpr int FileCount = 10000;
constexpr int FilesPerDirectory = 100;  // directories of a size disks really hold
constexpr int Rounds = 7;               // best of, against a busy machine
constexpr int ToolRounds = 2;           // the outside tools take seconds per round

// The real pictures the fixture script made with netpbm and ImageMagick.
std::vector<fs::path> SourcePictures() {
  fs::path dir = fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/pictures";
  std::vector<fs::path> pictures;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const fs::path& p = entry.path();
    std::string ext = p.extension().string();
    bool picture = ext == ".GIF" || ext == ".PCX" || ext == ".BMP" || ext == ".TGA";
    // Whole pictures only: not the cut ones nor the text file named .GIF.
    std::string stem = p.stem().string();
    bool whole = stem != "TEXT" && stem.rfind("CUT", 0) != 0 && stem.rfind("SHORT", 0) != 0;
    if (picture && whole) pictures.push_back(p);
  }
  std::sort(pictures.begin(), pictures.end());
  return pictures;
}

struct Files {
  fs::path root;
  std::vector<std::string> hostPaths, dosPaths;
};

bool MakeFiles(Files& files) {
  std::vector<fs::path> sources = SourcePictures();
  if (sources.empty()) return false;
  std::random_device random;
  do {
    files.root = fs::temp_directory_path() / ("PB" + std::to_string(random() % 1000000));
  } while (!fs::create_directory(files.root));
  for (int i = 0; i < FileCount; ++i) {
    const fs::path& source = sources[i % sources.size()];
    char dir[8], name[16];
    std::snprintf(dir, sizeof dir, "D%03d", i / FilesPerDirectory);
    std::snprintf(name, sizeof name, "P%07d", i);
    fs::path target = files.root / dir / (name + source.extension().string());
    fs::create_directories(target.parent_path());
    fs::copy_file(source, target);
    std::string dosPath;
    if (dos::DosPathOfHost(target.string(), dosPath) != 0) return false;
    files.hostPaths.push_back(target.string());
    files.dosPaths.push_back(dosPath);
  }
  return true;
}

double BestSeconds(int rounds, const std::function<void()>& run) {
  double best = 1e30;
  for (int round = 0; round < rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    run();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// Runs a tool over all files through xargs, so that process starts are
// shared by thousands of files as a user's own batch would share them.
double ToolSeconds(const fs::path& root, const std::string& tool) {
  std::string command = "cd '" + root.string() + "' && find . -type f -print0 | xargs -0 " +
                        tool + " >/dev/null 2>&1";
  bool failed = false;
  double seconds = BestSeconds(ToolRounds, [&] { failed |= std::system(command.c_str()) != 0; });
  return failed ? -1 : seconds;
}

}  // namespace

int main() {
  Files files;
  if (!MakeFiles(files)) {
    std::fprintf(stderr, "bench_picinfo: no fixture pictures, or no DOS path for /tmp\n");
    return 1;
  }
  volatile unsigned sink = 0;
  int misread = 0;

  auto floorHost = [&] {
    unsigned char block[128];
    for (const std::string& path : files.hostPaths) {
      dos::TBlockFile file;
      if (file.OpenHost(path, dos::OpenMode::ReadOnly) == 0 && file.ReadAt(0, block, 128) == 0)
        sink = sink + block[6];
      file.Close();
    }
  };
  auto floorDos = [&] {
    unsigned char block[128];
    for (const std::string& path : files.dosPaths) {
      dos::TBlockFile file;
      if (file.Open(path, dos::OpenMode::ReadOnly) == 0 && file.ReadAt(0, block, 128) == 0)
        sink = sink + block[6];
      file.Close();
    }
  };
  auto analyze = [&] {
    misread = 0;
    for (const std::string& path : files.dosPaths) {
      PictureInfo info;
      AnalyzePicture(path, info);
      misread += !info.Remark.empty() || info.Type.empty();
      sink = sink + info.Width;
    }
  };

  // Rounds alternate between the three loops, so that a machine busy with
  // something else slows all of them alike; the best round of each counts.
  floorHost();  // warm the page and directory caches
  double host = 1e30, dosFloor = 1e30, ours = 1e30;
  for (int round = 0; round < Rounds; ++round) {
    host = std::min(host, BestSeconds(1, floorHost));
    dosFloor = std::min(dosFloor, BestSeconds(1, floorDos));
    ours = std::min(ours, BestSeconds(1, analyze));
  }
  double identify = ToolSeconds(files.root, "identify -ping -format '%w %h %z\\n'");
  double file = ToolSeconds(files.root, "file");
  fs::remove_all(files.root);

  auto perFile = [](double s) { return s * 1e6 / FileCount; };
  std::printf("picture header analysis, %d files of 128 to 2000 bytes, best of %d\n", FileCount,
              Rounds);
  std::printf("  floor (open, read 128, close; host paths)  %8.2f us/file\n", perFile(host));
  std::printf("  floor (same, through DOS paths)            %8.2f us/file\n", perFile(dosFloor));
  std::printf("  AnalyzePicture                             %8.2f us/file\n", perFile(ours));
  if (identify >= 0)
    std::printf("  identify -ping -format '%%w %%h %%z'          %8.2f us/file\n",
                perFile(identify));
  if (file >= 0) std::printf("  file                                       %8.2f us/file\n",
                             perFile(file));
  std::printf("ratios to the floor (host paths):\n");
  std::printf("  AnalyzePicture / floor  %7.2f  (DOS-path floor: %.2f)\n", ours / host,
              ours / dosFloor);
  if (identify >= 0) std::printf("  identify / floor        %7.2f\n", identify / host);
  else std::printf("  identify: not run (ImageMagick missing?)\n");
  if (file >= 0) std::printf("  file / floor            %7.2f\n", file / host);
  else std::printf("  file: not run\n");
  if (misread) std::printf("WARNING: %d files not analysed as pictures\n", misread);
  return misread ? 1 : 0;
}
