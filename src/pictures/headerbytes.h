// The bytes of a picture file as a photo header reader asks for them: pieces
// at any offset of the file (a TIFF directory often lies at its end, a JPEG's
// frame header behind tens of kilobytes of EXIF), read in steps and never more
// than kMaxHeaderRead bytes in all, so no header, however it lies, makes the
// analysis read a whole file. The readers themselves see no file: the same
// object serves bytes in memory to the tests and the fuzzers.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

inline constexpr size_t kMaxHeaderRead = 64 * 1024;
// One read brings at least this much (or the rest of the file), so a walk
// through small segments costs one read per step.
inline constexpr size_t kHeaderReadStep = 4096;

class THeaderBytes {
 public:
  // Reads exactly n bytes at offset into out: 0, or an error code.
  using TReader = std::function<int(uint64_t offset, uint8_t* out, size_t n)>;

  THeaderBytes(uint64_t fileLength, TReader reader);
  // A file's bytes in memory, for tests and fuzzing; they must outlive it.
  explicit THeaderBytes(std::span<const uint8_t> file);
  THeaderBytes(const THeaderBytes&) = delete;
  THeaderBytes& operator=(const THeaderBytes&) = delete;

  uint64_t FileLength() const { return length_; }
  // The n bytes at offset, valid while this object lives; empty for n 0,
  // when they are not all in the file, a read failed, or reading them would
  // pass kMaxHeaderRead.
  std::span<const uint8_t> At(uint64_t offset, size_t n);
  // Whether offset + n lies within the file.
  bool InFile(uint64_t offset, uint64_t n) const {
    return offset <= length_ && n <= length_ - offset;
  }

  // The n bytes at offset when a read of At has already brought them all;
  // empty otherwise (nothing is read).
  std::span<const uint8_t> Held(uint64_t offset, size_t n) const;
  // Reads n bytes at offset into out past the bound of At: for a block the
  // header names but the header read need not hold. 0, or an error code
  // (dosDiskReadError for bytes not all in the file).
  int ReadBeyond(uint64_t offset, uint8_t* out, size_t n) const;

  size_t BytesRead() const { return used_; }
  size_t Reads() const { return count_; }
  // The error code of the read that failed, or 0.
  int Error() const { return error_; }

 private:
  struct TPiece {
    uint64_t offset = 0;
    size_t start = 0;  // in buffer_
    size_t size = 0;
  };
  // Pieces near the end of a file may be small; this many at most.
  static constexpr size_t kMaxPieces = 32;

  uint64_t length_;
  TReader reader_;
  std::unique_ptr<uint8_t[]> buffer_;  // kMaxHeaderRead bytes, pieces side by side
  size_t used_ = 0;
  std::array<TPiece, kMaxPieces> pieces_{};
  size_t count_ = 0;
  int error_ = 0;
};

// Numbers in the byte orders the formats use, from a span checked by the
// caller to hold them.
inline uint16_t Be16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}
inline uint32_t Be32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}
inline uint64_t Be64(std::span<const uint8_t> b, size_t at) {
  return uint64_t{Be32(b, at)} << 32 | Be32(b, at + 4);
}
inline uint16_t Le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
inline uint32_t Le24(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16;
}
inline uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return Le24(b, at) | uint32_t{b[at + 3]} << 24;
}
