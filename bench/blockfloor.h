// Floors for tables of either schema (the classic record of 162 bytes, the
// extended one of about three times that): the table read in blocks of
// 64 KiB, records written one write each or a block of them in one write,
// and no call per record beyond that. The layout comes from the file's own
// header, so one floor serves both schemas.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "benchfloor.h"

namespace blockfloor {

inline constexpr size_t kBlockBytes = 64 * 1024;

inline uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// One field of a record: its name, type and bytes from the flag's.
struct TFloorField {
  std::string name;
  char type = 'C';
  size_t at = 0, length = 0;
};

// The header and field table of a table file as its bytes give them.
struct TFloorLayout {
  std::vector<uint8_t> header;  // header, descriptors and terminator
  uint32_t records = 0;
  size_t recordLength = 0;
  std::vector<TFloorField> fields;

  bool Read(int fd) {
    uint8_t head[32];
    if (pread(fd, head, 32, 0) != 32) return false;
    records = Get32(head + 4);
    const size_t headerLength = Get16(head + 8);
    recordLength = Get16(head + 10);
    header.resize(headerLength);
    if (pread(fd, header.data(), headerLength, 0) != static_cast<ssize_t>(headerLength)) return false;
    size_t at = 1;
    for (size_t d = 32; d + 32 <= headerLength; d += 32) {
      const uint8_t* desc = header.data() + d;
      TFloorField field;
      field.name.assign(reinterpret_cast<const char*>(desc), strnlen(reinterpret_cast<const char*>(desc), 11));
      field.type = static_cast<char>(desc[11]);
      field.at = at;
      field.length = desc[16];
      at += field.length;
      fields.push_back(field);
    }
    return true;
  }
  // The field of that name; nullptr when there is none.
  const TFloorField* Field(std::string_view name) const {
    for (const TFloorField& f : fields)
      if (f.name == name) return &f;
    return nullptr;
  }
};

// The value as the engine gives it (trailing blanks removed), and a value
// cut or blank-padded into its field.
inline std::string_view ValueOf(const uint8_t* record, const TFloorField& field) {
  return benchfloor::Value(record, {field.at, field.length});
}
inline void PutValue(uint8_t* record, const TFloorField& field, std::string_view value) {
  benchfloor::Put(record, {field.at, field.length}, value);
}

// Reads the records of a table in blocks of whole records, forwards or
// backwards; each block in one read.
class TBlockReader {
 public:
  explicit TBlockReader(const std::string& hostPath) : fd_(open(hostPath.c_str(), O_RDONLY)) {
    ok_ = fd_ >= 0 && layout_.Read(fd_) && layout_.recordLength > 0;
    if (ok_) perBlock_ = std::max<size_t>(1, kBlockBytes / layout_.recordLength);
  }
  ~TBlockReader() {
    if (fd_ >= 0) close(fd_);
  }
  TBlockReader(const TBlockReader&) = delete;
  TBlockReader& operator=(const TBlockReader&) = delete;

  bool Ok() const { return ok_; }
  const TFloorLayout& Layout() const { return layout_; }

  // visit(record) for records 1 to the count, in order or from the last;
  // false when a block could not be read.
  template <class Visit>
  bool ForEach(bool backwards, Visit&& visit) {
    const size_t length = layout_.recordLength;
    std::vector<uint8_t> block(perBlock_ * length);
    const uint32_t count = layout_.records;
    for (uint32_t done = 0; done < count;) {
      const uint32_t n = static_cast<uint32_t>(std::min<size_t>(perBlock_, count - done));
      const uint32_t first = backwards ? count - done - n + 1 : done + 1;
      const uint64_t at = layout_.header.size() + uint64_t(first - 1) * length;
      if (pread(fd_, block.data(), n * length, static_cast<off_t>(at)) != static_cast<ssize_t>(n * length))
        return false;
      for (uint32_t i = 0; i < n; ++i) visit(block.data() + (backwards ? n - 1 - i : i) * length);
      done += n;
    }
    return true;
  }

 private:
  int fd_;
  bool ok_ = false;
  TFloorLayout layout_;
  size_t perBlock_ = 1;
};

// Writes records behind a header: one write per record (Append) or per
// block of them (Add, gathered to 64 KiB), then the end marker and the
// header with the count (Finish).
class TBlockWriter {
 public:
  TBlockWriter(const std::string& hostPath, const TFloorLayout& layout, int flags)
      : fd_(open(hostPath.c_str(), O_RDWR | O_CREAT | flags, 0644)), layout_(layout) {
    if (flags & O_EXCL) ok_ = ok_ && fd_ >= 0 && pwrite(fd_, layout_.header.data(), layout_.header.size(), 0) ==
                                                   static_cast<ssize_t>(layout_.header.size());
  }
  ~TBlockWriter() {
    if (fd_ >= 0) close(fd_);
  }
  TBlockWriter(const TBlockWriter&) = delete;
  TBlockWriter& operator=(const TBlockWriter&) = delete;

  bool Ok() const { return fd_ >= 0 && ok_; }
  int Fd() const { return fd_; }

  void Append(const uint8_t* record) {
    ok_ = ok_ && pwrite(fd_, record, layout_.recordLength, At(++count_)) ==
                     static_cast<ssize_t>(layout_.recordLength);
  }
  void Add(const uint8_t* record) {
    block_.insert(block_.end(), record, record + layout_.recordLength);
    if (block_.size() + layout_.recordLength > kBlockBytes) WriteBlock();
  }
  void Finish() {
    WriteBlock();
    const uint8_t marker = 0x1A;
    ok_ = ok_ && pwrite(fd_, &marker, 1, At(count_ + 1)) == 1;
    std::vector<uint8_t> head(layout_.header.begin(), layout_.header.begin() + 32);
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<uint8_t>(count_ >> (8 * i));
    ok_ = ok_ && pwrite(fd_, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size());
  }

 private:
  off_t At(uint32_t n) const { return static_cast<off_t>(layout_.header.size() + uint64_t(n - 1) * layout_.recordLength); }
  void WriteBlock() {
    if (block_.empty()) return;
    ok_ = ok_ && pwrite(fd_, block_.data(), block_.size(), At(count_ + 1)) == static_cast<ssize_t>(block_.size());
    count_ += static_cast<uint32_t>(block_.size() / layout_.recordLength);
    block_.clear();
  }

  int fd_;
  const TFloorLayout& layout_;
  uint32_t count_ = 0;
  bool ok_ = true;
  std::vector<uint8_t> block_;
};

// A blank live record, 0 in its number fields as the one store writes an
// unknown number.
inline std::vector<uint8_t> BlankRecord(const TFloorLayout& layout) {
  std::vector<uint8_t> record(layout.recordLength, ' ');
  for (const TFloorField& f : layout.fields)
    if (f.type == 'N' && f.length > 0) record[f.at + f.length - 1] = '0';
  return record;
}

}  // namespace blockfloor
