// Photo headers as a take-over of a camera's card reads them: AnalyzePicture
// of 10,000 JPEGs, each with a 20 KB EXIF block before its frame header and a
// long camera name that the DOS layer presents by an alias, in 100
// directories, inside one operation scope; against the floor of opening each
// file by its host path, reading the same bytes (the first step of 4 KiB and
// the piece behind the EXIF block that holds the frame header) and closing it.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "dos/listing.h"
#include "dos/paths.h"
#include "pictures/headerbytes.h"
#include "pictures/picinfo.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 10000;
constexpr int kFilesPerDirectory = 100;
constexpr int kRounds = 7;  // best of, rounds alternating against a busy machine
constexpr double kGoal = 1.5;
constexpr size_t kExifSegmentLength = 20000;  // the APP1 length field
constexpr size_t kSoiSize = 2, kMarkerSize = 2;

// The fixture JPEG (written by ImageMagick) with an EXIF block of the
// camera's kind put right after its SOI.
std::string CameraJpeg() {
  const fs::path source =
      fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/pictures/photos/base.jpg";
  std::ifstream in(source, std::ios::binary);
  const std::string jpeg((std::istreambuf_iterator<char>(in)), {});
  if (jpeg.size() < kSoiSize) return {};
  std::string app1 = "\xFF\xE1";
  app1 += static_cast<char>(kExifSegmentLength >> 8);
  app1 += static_cast<char>(kExifSegmentLength & 0xFF);
  app1 += std::string("Exif\0\0II*\0\x08\0\0\0", 14);
  while (app1.size() < kMarkerSize + kExifSegmentLength) app1 += static_cast<char>(app1.size() * 7);
  return jpeg.substr(0, kSoiSize) + app1 + jpeg.substr(kSoiSize);
}

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  const std::string jpeg = CameraJpeg();
  if (jpeg.empty()) {
    std::fprintf(stderr, "bench_picinfo_photo: no fixture JPEG\n");
    return 1;
  }
  std::random_device random;
  fs::path root;
  do {
    root = fs::temp_directory_path() / ("PJ" + std::to_string(random() % 1000000));
  } while (!fs::create_directory(root));
  std::vector<std::string> hostPaths, dosPaths;
  for (int i = 0; i < kFiles; ++i) {
    char dir[16], name[48];
    std::snprintf(dir, sizeof dir, "DCIM%03d", i / kFilesPerDirectory);
    std::snprintf(name, sizeof name, "IMG_20240612_%06d.jpg", i);
    const fs::path target = root / dir / name;
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << jpeg;
    std::string dosPath;
    if (dos::DosPathOfHost(target.string(), dosPath) != 0) {
      std::fprintf(stderr, "bench_picinfo_photo: no DOS path for %s\n", target.c_str());
      return 1;
    }
    hostPaths.push_back(target.string());
    dosPaths.push_back(dosPath);
  }
  // What the reader reads of such a file: the first step, then the piece
  // from the marker behind the EXIF block to the end of the file or the step.
  const size_t second = kSoiSize + kMarkerSize + kExifSegmentLength;
  const size_t secondSize = std::min(kHeaderReadStep, jpeg.size() - second);
  {
    THeaderBytes bytes(std::span(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()));
    PictureInfo info;
    DecodePhoto(TPictureKind::Jpg, bytes, info);
    if (info.Type != "JPEG" || bytes.Reads() != 2 ||
        bytes.BytesRead() != kHeaderReadStep + secondSize) {
      std::fprintf(stderr, "bench_picinfo_photo: the reader reads %zu bytes in %zu reads\n",
                   bytes.BytesRead(), bytes.Reads());
      return 1;
    }
  }
  TPictureTypes types;
  types.Add(TPictureKind::Jpg);

  volatile unsigned sink = 0;
  int misread = 0;
  auto floor = [&] {
    std::vector<unsigned char> block(kHeaderReadStep);
    for (const std::string& path : hostPaths) {
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      if (pread(fd, block.data(), kHeaderReadStep, 0) > 6 &&
          pread(fd, block.data(), secondSize, static_cast<off_t>(second)) > 6)
        sink = sink + block[6];
      close(fd);
    }
  };
  auto analyze = [&] {
    dos::TListingScope scope;  // as a take-over run opens it
    misread = 0;
    for (const std::string& path : dosPaths) {
      PictureInfo info;
      AnalyzePicture(path, info, types);
      misread += info.Type != "JPEG" || info.Width != 23;
      sink = sink + info.Width;
    }
  };

  floor();  // warm the page and directory caches
  analyze();
  double f = 1e30, ours = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    f = std::min(f, Seconds(floor));
    ours = std::min(ours, Seconds(analyze));
  }
  fs::remove_all(root);

  auto us = [](double s) { return s * 1e6 / kFiles; };
  std::printf("picinfo_photo: headers of %d JPEGs of %zu bytes, a 20 KB EXIF block first, "
              "best of %d\n", kFiles, jpeg.size(), kRounds);
  std::printf("  floor (open, the same reads, close)        %8.2f us/file\n", us(f));
  std::printf("    reads of %zu bytes at 0 and %zu at %zu; host paths\n", kHeaderReadStep, secondSize,
              second);
  std::printf("  AnalyzePicture, one operation scope        %8.2f us/file\n", us(ours));
  std::printf("  ratio AnalyzePicture / floor               %8.2f (goal %.2f)%s\n", ours / f, kGoal,
              ours / f > kGoal ? "  OVER" : "");
  if (misread) std::printf("WARNING: %d files not analysed as JPEGs\n", misread);
  return misread ? 1 : 0;
}
