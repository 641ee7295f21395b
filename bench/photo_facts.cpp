// grafidex scan of a medium of 10,000 JPEGs, each with a 20 KB EXIF block,
// into an extended catalogue (TAKEN, CAMERA, ORIENT and PRINT filled),
// against a floor that does the same I/O with plain system calls: the
// listing, one read of the first 64 KiB (header and EXIF block lie in it),
// the last 64 KiB where the file is longer, XXH3 over the same bytes and one
// write per record (goal 1.5); and against exiftool -fast2 -r over the same
// tree as a whole process (goal: 20 times faster); beside them the same scan
// into a classic catalogue, which reads no facts. Best of 3 runs, in ms.
// Reported, not gated.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "benchtable.h"
#include "benchtree.h"
#include "cli/args.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "dbf/dbf.h"
#include "dos/drives.h"
#include "entry/catalogschema.h"
#include "pictures/picturetypes.h"

using namespace benchtable;
using benchtree::Best;

namespace {

constexpr int kPictures = 10000;
constexpr int kDirs = 100;
constexpr int kRuns = 3;
constexpr size_t kExifFill = 20000;
constexpr size_t kPart = 64 * 1024;

void Put16(std::string& s, uint16_t v) { s += char(v & 0xFF); s += char(v >> 8); }
void Put32(std::string& s, uint32_t v) { Put16(s, uint16_t(v)); Put16(s, uint16_t(v >> 16)); }
void Entry(std::string& s, uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
  Put16(s, tag); Put16(s, type); Put32(s, count); Put32(s, value);
}

// A 40x30 JPEG header: SOI, APP1 with Make, Model, Orientation, and in the
// Exif directory DateTimeOriginal and a 20 KB UserComment, then SOF0, SOS
// and a little scan data; the comment's first bytes make each file its own.
std::string MakeJpeg(int n) {
  std::string tiff = "II*";
  tiff += '\0';
  Put32(tiff, 8);
  // IFD0 at 8: four entries, then the Exif directory, then the data.
  const uint32_t ifd0 = 8, exif = ifd0 + 2 + 4 * 12 + 4, data = exif + 2 + 2 * 12 + 4;
  const std::string make = std::string("Kodak") + '\0', model = std::string("Kodak Z1") + '\0',
                    date = std::string("2021:07:14 09:08:07") + '\0';
  Put16(tiff, 4);
  Entry(tiff, 0x010F, 2, uint32_t(make.size()), data);
  Entry(tiff, 0x0110, 2, uint32_t(model.size()), data + uint32_t(make.size()));
  Entry(tiff, 0x0112, 3, 1, 6);
  Entry(tiff, 0x8769, 4, 1, exif);
  Put32(tiff, 0);
  const uint32_t dateAt = data + uint32_t(make.size() + model.size());
  Put16(tiff, 2);
  Entry(tiff, 0x9003, 2, uint32_t(date.size()), dateAt);
  Entry(tiff, 0x9286, 7, uint32_t(kExifFill), dateAt + uint32_t(date.size()));
  Put32(tiff, 0);
  tiff += make + model + date;
  std::string comment(kExifFill, 'x');
  std::snprintf(comment.data(), 16, "ASCII%09d", n);
  tiff += comment;
  std::string jpeg = "\xFF\xD8\xFF\xE1";
  const size_t length = 2 + 6 + tiff.size();
  jpeg += char(length >> 8);
  jpeg += char(length & 0xFF);
  jpeg += std::string("Exif\0\0", 6) + tiff;
  jpeg += std::string("\xFF\xC0\x00\x11\x08\x00\x1E\x00\x28\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 19);
  jpeg += std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
  jpeg += std::string(2000, '\x55');
  jpeg += "\xFF\xD9";
  return jpeg;
}

std::string MakeMedium() {
  const std::string root = (std::filesystem::current_path() / "fotos").string();
  for (int d = 0; d < kDirs; ++d) {
    const std::string dir = root + "/Ordner " + std::to_string(d);
    std::filesystem::create_directories(dir);
    for (int i = 0; i < kPictures / kDirs; ++i) {
      const int n = d * (kPictures / kDirs) + i;
      const std::string jpeg = MakeJpeg(n);
      char name[32];
      std::snprintf(name, sizeof name, "/IMG_%05d.jpg", n);
      std::FILE* file = std::fopen((dir + name).c_str(), "wb");
      if (!file) return {};
      std::fwrite(jpeg.data(), 1, jpeg.size(), file);
      std::fclose(file);
    }
  }
  return root;
}

// The floor: the same listing, reads, hashing and one write per record.
struct TFloor {
  int out = -1;
  uint64_t records = 0;
  uint64_t sum = 0;
  std::vector<uint8_t> head = std::vector<uint8_t>(kPart), tail = std::vector<uint8_t>(kPart);
  std::vector<uint8_t> record;

  void File(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (fstat(fd, &st) == 0) {
      const uint64_t size = uint64_t(st.st_size);
      const size_t first = size <= 2 * kPart ? size_t(size) : kPart;
      XXH3_state_t* state = XXH3_createState();
      XXH3_64bits_reset(state);
      XXH3_64bits_update(state, &size, sizeof size);
      for (size_t at = 0; at < first;) {
        const ssize_t got = pread(fd, head.data(), first - at, off_t(at));
        if (got <= 0) break;
        XXH3_64bits_update(state, head.data(), size_t(got));
        at += size_t(got);
      }
      if (size > 2 * kPart && pread(fd, tail.data(), kPart, off_t(size - kPart)) == ssize_t(kPart))
        XXH3_64bits_update(state, tail.data(), kPart);
      sum += XXH3_64bits_digest(state);
      XXH3_freeState(state);
      std::memset(record.data(), ' ', record.size());
      ++records;
      if (pwrite(out, record.data(), record.size(), off_t(records * record.size())) < 0) sum = 0;
    }
    close(fd);
  }
  void Walk(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      const std::string path = dir + "/" + e->d_name;
      if (e->d_type == DT_DIR) Walk(path);
      else File(path);
    }
    closedir(d);
  }
};

TPictureTypes Photos() {
  TPictureTypes types;
  std::string unknown;
  ParsePictureTypes(kPictureTypeWords, types, unknown);
  return types;
}

// grafidex scan of drive A: into a new catalogue of the kind, timed.
int TimedScan(const char* catalogue, TCatalogKind kind, std::vector<double>& ms) {
  std::filesystem::remove(catalogue);
  int status = 0;
  ms.push_back(MsOf([&] {
    TStringOutput out, err;
    TCliStreams io{out, err};
    status = RunCliCommand(ParseArguments({"scan", "A:", catalogue}), Photos(), kind, io);
  }));
  return status;
}

}  // namespace

int main() {
  TScratchDrive drive("grdex-bench-photofacts");
  if (!drive.Ready()) return 1;
  std::printf("photo facts: making %d JPEGs with 20 KB EXIF blocks ...\n", kPictures);
  const std::string medium = MakeMedium();
  if (medium.empty()) return 1;
  dos::TDriveMap map = dos::Drives();
  map.Set('A', medium);
  dos::ConfigureDrives(map);
  const bool haveExiftool = std::system("exiftool -ver >/dev/null 2>&1") == 0;
  std::vector<double> scanMs, classicMs, floorMs, exiftoolMs;
  int status = 0, stored = 0;
  for (int run = 0; run < kRuns; ++run) {
    status |= TimedScan("FOTOS.DBF", TCatalogKind::Extended, scanMs);
    // The same scan into a classic catalogue, which reads no facts: what
    // the facts cost beside the scan's own work.
    status |= TimedScan("KLASSIK.DBF", TCatalogKind::Classic, classicMs);
    TDbfTable table;
    DbfOpenReadOnly(table, "C:\\FOTOS.DBF");
    stored = table.RecordCount;
    DbfClose(table);
    TFloor floor;
    floor.record.resize(RecordLengthOf(ExtendedSchema));
    floor.out = open("FLOOR.DAT", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    floorMs.push_back(MsOf([&] { floor.Walk(medium); }));
    close(floor.out);
    if (haveExiftool)
      exiftoolMs.push_back(MsOf([&] { benchtree::RunQuietly({"exiftool", "-fast2", "-r", "-q", medium}); }));
  }
  const double scan = Best(scanMs), floor = Best(floorMs);
  std::printf("photo facts: best of %d runs; scan stored %d pictures\n", kRuns, stored);
  std::printf("  %-34s %9.2f ms against %-28s %9.2f ms: ratio %5.2f (goal 1.50)%s\n",
              "scan, 10,000 JPEGs, extended", scan, "the floor's same I/O", floor, scan / floor,
              scan / floor > 1.5 ? "  OVER" : "");
  std::printf("  %-34s %9.2f ms (no facts, no print)\n", "scan, 10,000 JPEGs, classic",
              Best(classicMs));
  if (haveExiftool) {
    const double tool = Best(exiftoolMs);
    std::printf("  %-34s %9.2f ms against %-28s %9.2f ms: %5.1f times faster (goal 20)%s\n",
                "scan, 10,000 JPEGs, extended", scan, "exiftool -fast2 -r", tool, tool / scan,
                tool / scan < 20 ? "  UNDER" : "");
  } else {
    std::printf("  exiftool not installed: no comparison\n");
  }
  if (status != 0 || stored != kPictures) {
    std::fprintf(stderr, "photo facts: the scan failed or stored too little\n");
    return 1;
  }
  return 0;
}
