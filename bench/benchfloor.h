// The floors the command benchmarks are measured against: the least work an
// operation can do on the same bytes, written with plain system calls on the
// host file (one positioned read or write per record, no engine, no lists
// beyond what the result needs), and the report of a figure against its goal.
// A floor and its command run alternately, so both see the same machine, and
// their medians are compared.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "benchtable.h"
#include "entry/catalogschema.h"

namespace benchfloor {

// The first figure of /proc/loadavg: the load of the last minute.
inline std::string LoadAverage() {
  char text[64] = "?";
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%63s", text) != 1) std::strcpy(text, "?");
    std::fclose(f);
  }
  return text;
}

// One line per goal: what was measured against what, both medians, the
// ratio, the goal and the load while it ran ("OVER" when it is missed).
inline void ReportRatio(const char* what, double measured, const char* floor, double floorMs,
                        double goal) {
  const double ratio = measured / floorMs;
  std::printf("  %-40s %8.2f ms, %-36s %8.2f ms, ratio %5.2f (goal %.2f, load %s)%s\n", what, measured,
              floor, floorMs, ratio, goal, LoadAverage().c_str(), ratio > goal ? "  OVER" : "");
}

// Medians of runs of a command and of its floor, taken in turns. prepare
// runs before each of them, untimed (a fresh empty catalogue, the answers a
// message box will need).
struct TPair {
  double measured = 0, floor = 0;
};
inline TPair MeasurePair(int runs, const std::function<void()>& prepareMeasured,
                         const std::function<void()>& measured, const std::function<void()>& prepareFloor,
                         const std::function<void()>& floor) {
  std::vector<double> m, f;
  for (int i = 0; i < runs; ++i) {
    prepareFloor();
    f.push_back(benchtable::MsOf(floor));
    prepareMeasured();
    m.push_back(benchtable::MsOf(measured));
  }
  return {benchtable::Median(m), benchtable::Median(f)};
}

// Where each of the nine fields lies in a catalogue record, the deletion
// flag at 0 and the fields behind it in schema order.
struct TSpan {
  size_t at, length;
};
inline constexpr std::array<TSpan, CatalogFieldCount> CatalogSpans() {
  std::array<TSpan, CatalogFieldCount> spans{};
  size_t at = 1;
  for (int i = 0; i < CatalogFieldCount; ++i) {
    spans[i] = {at, CatalogSchema[i].Length};
    at += CatalogSchema[i].Length;
  }
  return spans;
}
inline constexpr std::array<TSpan, CatalogFieldCount> kSpans = CatalogSpans();
inline constexpr uint64_t kFirstRecordAt = CatalogHeaderLength;

inline uint64_t RecordAt(int64_t n) { return kFirstRecordAt + uint64_t(n - 1) * CatalogRecordLength; }

// The value of a field as the engine gives it: trailing blanks removed.
inline std::string_view Value(const uint8_t* record, const TSpan& span) {
  size_t length = span.length;
  while (length > 0 && record[span.at + length - 1] == ' ') --length;
  return {reinterpret_cast<const char*>(record) + span.at, length};
}

// A value cut or blank-padded into its field.
inline void Put(uint8_t* record, const TSpan& span, std::string_view value) {
  const size_t n = std::min(value.size(), span.length);
  std::memcpy(record + span.at, value.data(), n);
  std::memset(record + span.at + n, ' ', span.length - n);
}

// The header of a catalogue file as it stands, to be written again with
// another count.
inline std::vector<uint8_t> ReadHeader(const std::string& hostPath) {
  std::vector<uint8_t> header(CatalogHeaderLength);
  const int fd = open(hostPath.c_str(), O_RDONLY);
  if (fd < 0 || pread(fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
    header.clear();
  if (fd >= 0) close(fd);
  return header;
}

inline uint32_t RecordCountOf(const std::vector<uint8_t>& header) {
  return header.size() < 8 ? 0 : uint32_t(header[4]) | uint32_t(header[5]) << 8 | uint32_t(header[6]) << 16 |
                                     uint32_t(header[7]) << 24;
}

inline void SetRecordCount(std::vector<uint8_t>& header, uint32_t count) {
  for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<uint8_t>(count >> (8 * i));
}

// Writes a table of the records written so far: each record once, at its
// place, then the end marker and the header with the count.
class TTableWriter {
 public:
  TTableWriter(const std::string& hostPath, std::vector<uint8_t> header, int flags)
      : fd_(open(hostPath.c_str(), O_RDWR | flags, 0644)), header_(std::move(header)) {}
  ~TTableWriter() {
    if (fd_ >= 0) close(fd_);
  }
  TTableWriter(const TTableWriter&) = delete;
  TTableWriter& operator=(const TTableWriter&) = delete;

  bool Ok() const { return fd_ >= 0 && ok_; }
  int Fd() const { return fd_; }
  uint32_t Count() const { return count_; }

  void Append(const uint8_t* record) {
    ok_ = ok_ && pwrite(fd_, record, CatalogRecordLength, RecordAt(++count_)) == CatalogRecordLength;
  }
  // The end marker and the header with the count; the file is left open.
  void Finish(uint32_t firstCount = 0) {
    const uint8_t marker = 0x1A;
    ok_ = ok_ && pwrite(fd_, &marker, 1, RecordAt(count_ + 1)) == 1;
    SetRecordCount(header_, firstCount + count_);
    ok_ = ok_ && pwrite(fd_, header_.data(), header_.size(), 0) == static_cast<ssize_t>(header_.size());
  }
  void StartAt(uint32_t records) { count_ = records; }

 private:
  int fd_;
  std::vector<uint8_t> header_;
  uint32_t count_ = 0;
  bool ok_ = true;
};

// Reads record after record of a catalogue file, one positioned read each.
class TTableReader {
 public:
  explicit TTableReader(const std::string& hostPath) : fd_(open(hostPath.c_str(), O_RDONLY)) {
    std::vector<uint8_t> header(32);
    if (fd_ >= 0 && pread(fd_, header.data(), header.size(), 0) == 32) records_ = RecordCountOf(header);
  }
  ~TTableReader() {
    if (fd_ >= 0) close(fd_);
  }
  TTableReader(const TTableReader&) = delete;
  TTableReader& operator=(const TTableReader&) = delete;

  uint32_t Records() const { return records_; }
  // Record n, flag included; nullptr when it cannot be read.
  const uint8_t* Read(int64_t n) {
    return pread(fd_, record_, CatalogRecordLength, RecordAt(n)) == CatalogRecordLength ? record_ : nullptr;
  }

 private:
  int fd_;
  uint32_t records_ = 0;
  uint8_t record_[CatalogRecordLength];
};

inline bool IsLive(const uint8_t* record) { return record[0] != '*'; }

}  // namespace benchfloor
