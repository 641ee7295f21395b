// `grafidex scan` as a whole process against its floor and against `find`,
// in the same run: the classic scan (GRDEX_TYPES unset, a classic
// catalogue) of trees of 50,000 and 200,000 files with 10,000 pictures
// among them, `scan --new-only` over the same tree into the catalogue the
// scan filled, and a scan of 10,000 photos into an extended catalogue
// against the same into a classic one.
//
// The floor of a scan makes only the system calls its work needs: one
// listing per directory (open, getdents64 into one buffer, close), one open,
// fstat and read of the header per picture, one write per record and the
// header at the end. The floor of --new-only reads the catalogue in 64 KiB
// blocks into a set of its names, lists the tree, looks each picture up and
// stats each held one for its length.
// Medians of kRuns runs each, taken in turns; the ratios are reported, not
// enforced. GRDEX_BENCH_PROGRAM, when set, names the program to run instead
// of the one built with the benchmark.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "benchfloor.h"
#include "benchtable.h"
#include "benchtree.h"

extern char** environ;

namespace {

constexpr int kRuns = 7;
constexpr int kPictures = 10000;
constexpr int kFilesPerDir = 25;
constexpr double kFloorGoal = 1.5;
constexpr double kFindGoal = 1.0;
constexpr double kExtendedGoal = 1.2;
constexpr size_t kHeaderRead = 1024;  // what the floor reads of each picture

std::string FixtureBytes(const std::string& name) {
  std::ifstream in(std::string(GRDEX_SOURCE_DIR) + "/tests/fixtures/pictures/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (!bytes.empty() && write(fd, bytes.data(), bytes.size()) < 0) std::perror(path.c_str());
  close(fd);
}

std::string NewDir(const char* stem) {
  std::string pattern = std::string("/tmp/") + stem + "-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  return pattern;
}

// files files in files / 25 directories below 40 top ones, kPictures of
// them pictures of the classic four (short and long names, both cases), the
// others documents, music and data as on a disk gathered from everywhere.
std::string MakeScanTree(int files) {
  const std::string root = NewDir("grdex-scanfloor");
  const std::string gif = FixtureBytes("G87_256.GIF"), bmp = FixtureBytes("B4.BMP"),
                    pcx = FixtureBytes("P8X1.PCX"), tga = FixtureBytes("T8.TGA");
  const int step = files / kPictures;
  char name[64];
  for (int k = 0, d = 0; k < files; ++d) {
    std::string dir = root + "/Sammlung " + std::to_string(d % 40);
    mkdir(dir.c_str(), 0755);
    if (d >= 40) {
      dir += "/Ordner " + std::to_string(d);
      mkdir(dir.c_str(), 0755);
    }
    for (int i = 0; i < kFilesPerDir && k < files; ++i, ++k) {
      const std::string* bytes = nullptr;
      if (k % step == 0) {
        switch (k / step % 4) {
          case 0: std::snprintf(name, sizeof name, "IMG%06d.GIF", k); bytes = &gif; break;
          case 1: std::snprintf(name, sizeof name, "Urlaub am Meer %06d.bmp", k); bytes = &bmp; break;
          case 2: std::snprintf(name, sizeof name, "foto%06d.pcx", k); bytes = &pcx; break;
          default: std::snprintf(name, sizeof name, "Bild %06d.tga", k); bytes = &tga; break;
        }
      } else {
        switch (k % 4) {
          case 0: std::snprintf(name, sizeof name, "notiz%06d.txt", k); break;
          case 1: std::snprintf(name, sizeof name, "Dokument %06d.odt", k); break;
          case 2: std::snprintf(name, sizeof name, "DATEN%03d.DAT", k % 1000); break;
          default: std::snprintf(name, sizeof name, "lied %06d.mp3", k); break;
        }
      }
      WriteFile(dir + "/" + name, bytes ? *bytes : std::string());
    }
  }
  return root;
}

// 10,000 copies of one JPEG in 400 directories.
std::string MakePhotoTree() {
  const std::string root = NewDir("grdex-scanphotos");
  const std::string jpeg = FixtureBytes("photos/base.jpg");
  char name[64];
  for (int d = 0; d < kPictures / kFilesPerDir; ++d) {
    const std::string dir = root + "/Reise " + std::to_string(d);
    mkdir(dir.c_str(), 0755);
    for (int i = 0; i < kFilesPerDir; ++i) {
      std::snprintf(name, sizeof name, "/IMG_%05d.jpg", d * kFilesPerDir + i);
      WriteFile(dir + name, jpeg);
    }
  }
  return root;
}

// The program as a whole process with these environment settings, output
// to /dev/null; says so when it fails.
void RunGrafidex(const std::vector<std::string>& settings, std::vector<std::string> args) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.starts_with("GRDEX_")) continue;
    env.push_back(entry);
  }
  env.insert(env.end(), settings.begin(), settings.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Another build of the program, to compare figures before and after a change.
  const char* program = std::getenv("GRDEX_BENCH_PROGRAM");
  args.insert(args.begin(), program && *program ? program : GRDEX_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  int status = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0 ||
      waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
    std::fprintf(stderr, "scan_floor: %s %s failed\n", args[0].c_str(), args[1].c_str());
  posix_spawn_file_actions_destroy(&actions);
}

bool IsClassicPicture(const char* name) {
  const size_t n = std::strlen(name);
  if (n < 4 || name[n - 4] != '.') return false;
  char ext[4] = {};
  for (int i = 0; i < 3; ++i) ext[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[n - 3 + i])));
  return !std::strcmp(ext, "GIF") || !std::strcmp(ext, "PCX") || !std::strcmp(ext, "BMP") ||
         !std::strcmp(ext, "TGA");
}

// One listing per directory: the pictures' paths, depth first.
void ListPictures(const std::string& dir, std::vector<std::string>& paths) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  alignas(8) char buffer[32 * 1024];
  std::vector<std::string> subdirs;
  for (ssize_t got; (got = getdents64(fd, buffer, sizeof buffer)) > 0;) {
    for (ssize_t pos = 0; pos < got;) {
      auto* item = reinterpret_cast<dirent64*>(buffer + pos);
      pos += item->d_reclen;
      const char* name = item->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      if (item->d_type == DT_DIR) subdirs.push_back(dir + "/" + name);
      else if (item->d_type == DT_REG && IsClassicPicture(name)) paths.push_back(dir + "/" + name);
    }
  }
  close(fd);
  for (const std::string& sub : subdirs) ListPictures(sub, paths);
}

// The catalogue a scan makes, empty, with the header the floor writes back.
void MakeEmptyCatalogue(const std::string& path) {
  unlink(path.c_str());
  benchtable::WriteCatalogue(path.c_str(), 0, [](TDbfTable&, int) {});
}

// The floor of a scan into a new catalogue at path.
void ScanFloor(const std::string& root, const std::string& catalogue) {
  std::vector<std::string> paths;
  ListPictures(root, paths);
  benchfloor::TTableWriter writer(catalogue, benchfloor::ReadHeader(catalogue), 0);
  uint8_t record[CatalogRecordLength];
  uint8_t header[kHeaderRead];
  for (const std::string& path : paths) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (fstat(fd, &info) != 0 || pread(fd, header, sizeof header, 0) < 0) std::perror(path.c_str());
    close(fd);
    std::memset(record, ' ', sizeof record);
    const size_t slash = path.rfind('/');
    benchfloor::Put(record, benchfloor::kSpans[0], std::string_view(path).substr(slash + 1));
    benchfloor::Put(record, benchfloor::kSpans[1], std::string_view(path).substr(0, slash));
    benchfloor::Put(record, benchfloor::kSpans[4], std::to_string(info.st_size));
    writer.Append(record);
  }
  writer.Finish();
}

// The floor of --new-only: the catalogue read in blocks into a set of the
// stored names and directories, then the tree listed, each picture looked
// up and each held one's length read.
size_t NewOnlyFloor(const std::string& root, const std::string& catalogue) {
  std::unordered_set<std::string> held;
  const int fd = open(catalogue.c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<uint8_t> block(64 * 1024 / CatalogRecordLength * CatalogRecordLength);
  for (uint64_t at = benchfloor::kFirstRecordAt;;) {
    const ssize_t got = pread(fd, block.data(), block.size(), static_cast<off_t>(at));
    if (got < static_cast<ssize_t>(CatalogRecordLength)) break;
    for (size_t r = 0; r + CatalogRecordLength <= static_cast<size_t>(got); r += CatalogRecordLength) {
      const uint8_t* record = block.data() + r;
      if (!benchfloor::IsLive(record)) continue;
      std::string key(benchfloor::Value(record, benchfloor::kSpans[1]));
      key += '/';
      key += benchfloor::Value(record, benchfloor::kSpans[0]);
      held.insert(std::move(key));
    }
    at += static_cast<uint64_t>(got);
  }
  close(fd);
  std::vector<std::string> paths;
  ListPictures(root, paths);
  // A held picture is the same file while its length stays: one stat of
  // each, as the identity rule of --new-only needs (here every picture is
  // held, whichever form its stored path takes).
  size_t found = 0;
  struct stat info {};
  for (const std::string& path : paths) {
    found += held.count(path);
    if (stat(path.c_str(), &info) != 0) std::perror(path.c_str());
  }
  return found;
}

double FindMs(const std::string& root) {
  return benchtable::MsOf([&] { benchtree::RunQuietly({"find", root, "-type", "f"}); });
}

void ClassicScan(int files, const std::string& work) {
  std::printf("scan_floor: generating a tree of %d files ...\n", files);
  std::fflush(stdout);
  const std::string root = MakeScanTree(files);
  const std::string measured = work + "/SCAN.DBF", floor = work + "/FLOOR.DBF";
  const std::vector<std::string> drives = {"GRDEX_DRIVES=A=" + root};
  auto scan = [&] { RunGrafidex(drives, {"scan", "A:", measured}); };
  scan();  // warms the page cache
  const benchfloor::TPair pair = benchfloor::MeasurePair(
      kRuns, [&] { unlink(measured.c_str()); }, scan, [&] { MakeEmptyCatalogue(floor); },
      [&] { ScanFloor(root, floor); });
  std::vector<double> find;
  for (int i = 0; i < kRuns; ++i) find.push_back(FindMs(root));
  const double findMs = benchtable::Median(find);
  std::printf("scan_floor: %d files, %d pictures, medians of %d runs\n", files, kPictures, kRuns);
  const std::string what = "scan of " + std::to_string(files / 1000) + "k files";
  benchfloor::ReportRatio(what.c_str(), pair.measured, "its floor", pair.floor, kFloorGoal);
  benchfloor::ReportRatio(what.c_str(), pair.measured, "find DIR -type f", findMs, kFindGoal);

  // --new-only into the catalogue the scan filled: every picture held.
  unlink(measured.c_str());
  scan();
  const benchfloor::TPair newOnly = benchfloor::MeasurePair(
      kRuns, [] {}, [&] { RunGrafidex(drives, {"scan", "--new-only", "A:", measured}); }, [] {},
      [&] { NewOnlyFloor(root, measured); });
  const std::string again = "scan --new-only of " + std::to_string(files / 1000) + "k files";
  benchfloor::ReportRatio(again.c_str(), newOnly.measured, "its floor", newOnly.floor, kFloorGoal);
  unlink(measured.c_str());
  unlink(floor.c_str());
  benchtree::RemoveTree(root);
}

void PhotoScan(const std::string& work) {
  std::printf("scan_floor: generating %d photos ...\n", kPictures);
  std::fflush(stdout);
  const std::string root = MakePhotoTree();
  const std::string extended = work + "/EXT.DBF", classic = work + "/CLASSIC.DBF";
  const std::string drives = "GRDEX_DRIVES=A=" + root, types = "GRDEX_TYPES=jpg";
  auto scanInto = [&](const std::string& catalogue, const char* fields) {
    RunGrafidex({drives, types, std::string("GRDEX_FIELDS=") + fields}, {"scan", "A:", catalogue});
  };
  scanInto(classic, "classic");
  const benchfloor::TPair pair = benchfloor::MeasurePair(
      kRuns, [&] { unlink(extended.c_str()); }, [&] { scanInto(extended, "extended"); },
      [&] { unlink(classic.c_str()); }, [&] { scanInto(classic, "classic"); });
  std::printf("scan_floor: %d photos, medians of %d runs\n", kPictures, kRuns);
  benchfloor::ReportRatio("scan of photos, extended catalogue", pair.measured, "into a classic one",
                          pair.floor, kExtendedGoal);
  unlink(extended.c_str());
  unlink(classic.c_str());
  benchtree::RemoveTree(root);
}

}  // namespace

int main() {
  const std::string work = NewDir("grdex-scanfloor-work");
  ClassicScan(50000, work);
  ClassicScan(200000, work);
  PhotoScan(work);
  benchtree::RemoveTree(work);
  return 0;
}
