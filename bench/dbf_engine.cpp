// The table engine against its floor: the same positioned reads and writes
// issued by a plain loop. Reads all nine fields of every record of a 10,000-
// and a 32,767-record catalogue, and appends 10,000 records with nine field
// writes each. Prints the best of several runs of each and their ratio.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "dos/curdir.h"
#include "dos/paths.h"
#include "entry/catalogschema.h"

namespace {

constexpr int kRuns = 15;
constexpr double kLimit = 1.5;
constexpr uint64_t kDataStart = CatalogHeaderLength + 1;
constexpr size_t kFieldBytes = CatalogRecordLength - 1;

volatile size_t sink;  // keeps the values read from being optimised away

double Milliseconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Best of each, measured alternately so both see the same machine. A run of
// a few milliseconds that the scheduler interrupts on a busy machine says
// nothing about either side, and the engine's longer runs are hit more often:
// medians drifted by a tenth of the ratio from one run to the next there.
void Compare(const char* what, const std::function<void()>& engine, const std::function<void()>& floor) {
  std::vector<double> engineTimes, floorTimes;
  engine();  // warm the page cache
  floor();
  for (int i = 0; i < kRuns; ++i) {
    engineTimes.push_back(Milliseconds(engine));
    floorTimes.push_back(Milliseconds(floor));
  }
  const double e = *std::min_element(engineTimes.begin(), engineTimes.end());
  const double f = *std::min_element(floorTimes.begin(), floorTimes.end());
  std::printf("%-46s engine %8.2f ms  floor %8.2f ms  ratio %.2f (limit %.1f)%s\n", what, e, f, e / f, kLimit,
              e / f > kLimit ? "  OVER" : "");
}

std::vector<std::string> RecordValues(int n) {
  char name[16], size[16];
  std::snprintf(name, sizeof name, "P%07d.GIF", n);
  std::snprintf(size, sizeof size, "%d", 1000 + n * 7);
  return {name, "\\BILDER\\URLAUB\\1994\\SOMMER", "URLAUB94", "KISTE 12", size, "640x480", "256", "GIF89a",
          "Sonnenuntergang am Meer"};
}

void AppendWithEngine(const std::string& name, int records) {
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, name);
  for (int n = 1; n <= records; ++n) {
    const std::vector<std::string> values = RecordValues(n);
    DbfAppendBlank(table);
    for (int i = 0; i < CatalogFieldCount; ++i) DbfSetField(table, CatalogSchema[i].Name, values[i]);
  }
  DbfClose(table);
  if (DbfResult != 0) std::fprintf(stderr, "append failed: %d\n", DbfResult), std::exit(1);
}

void ReadWithEngine(const std::string& name) {
  TDbfTable table;
  DbfOpen(table, name);
  size_t total = 0;
  for (int n = 1; n <= table.RecordCount; ++n) {
    DbfGoto(table, n);
    for (const TCatalogFieldDef& field : CatalogSchema) total += DbfGetField(table, field.Name).size();
  }
  DbfClose(table);
  sink = total;
}

// The engine's calls without the engine: one read of each record's fields.
void ReadFloor(const std::string& hostPath, int records) {
  const int fd = open(hostPath.c_str(), O_RDWR);
  uint8_t header[32 + 9 * 32], buffer[CatalogRecordLength];
  size_t total = pread(fd, header, 32, 0) + pread(fd, header, 9 * 32, 32);
  for (int n = 1; n <= records; ++n)
    total += pread(fd, buffer, kFieldBytes, kDataStart + uint64_t(n - 1) * CatalogRecordLength);
  close(fd);
  sink = total;
}

// The engine's writes without the engine: the empty file, then per record the
// whole record with its values and the end marker in one write, and the
// header's count; the header read and written at close.
void AppendFloor(const std::string& hostPath, const std::vector<uint8_t>& emptyFile, int records) {
  const int fd = open(hostPath.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (pwrite(fd, emptyFile.data(), emptyFile.size(), 0) < 0) std::exit(1);
  std::vector<uint8_t> record(CatalogRecordLength + 1);
  for (int n = 1; n <= records; ++n) {
    const std::vector<std::string> values = RecordValues(n);
    std::fill(record.begin(), record.end(), ' ');
    record.back() = 0x1A;
    size_t at = 1;
    for (int i = 0; i < CatalogFieldCount; ++i) {
      const size_t length = CatalogSchema[i].Length;
      std::copy_n(values[i].begin(), std::min(values[i].size(), length), record.begin() + at);
      at += length;
    }
    const uint64_t flagAt = CatalogHeaderLength + uint64_t(n - 1) * CatalogRecordLength;
    bool ok = pwrite(fd, record.data(), record.size(), flagAt) > 0;
    const uint8_t count[4] = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    ok = ok && pwrite(fd, count, 4, 4) > 0;
    if (!ok) std::exit(1);
  }
  uint8_t header[32];
  if (pread(fd, header, 32, 0) < 0 || pwrite(fd, header, 32, 0) < 0) std::exit(1);
  close(fd);
}

std::vector<uint8_t> ReadFile(const std::string& hostPath) {
  std::vector<uint8_t> bytes(1 << 16);
  const int fd = open(hostPath.c_str(), O_RDONLY);
  const ssize_t got = read(fd, bytes.data(), bytes.size());
  close(fd);
  bytes.resize(got > 0 ? size_t(got) : 0);
  return bytes;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/dbXXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::filesystem::path dir = pattern;
  std::string dosDir;
  if (dos::DosPathOfHost(dir.string(), dosDir) != 0 || dos::ChDir(dosDir) != 0) return 1;

  AppendWithEngine("EMPTY", 0);
  const std::vector<uint8_t> emptyFile = ReadFile((dir / "EMPTY.dbf").string());

  for (int records : {10000, 32767}) {
    const std::string name = "R" + std::to_string(records);
    AppendWithEngine(name, records);
    const std::string hostPath = (dir / (name + ".dbf")).string();
    const std::string what = "read " + std::to_string(records) + " records x 9 fields";
    Compare(what.c_str(), [&] { ReadWithEngine(name); }, [&] { ReadFloor(hostPath, records); });
  }
  const std::string floorPath = (dir / "FLOOR.DBF").string();
  Compare("append 10000 records + 9 DbfSetField each", [] { AppendWithEngine("APPEND", 10000); },
          [&] { AppendFloor(floorPath, emptyFile, 10000); });

  std::error_code ignored;
  dos::ChDir("C:\\");
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
