// Copying a file into another block by block. Each block is read as asked;
// the writes reach the host in whole pages: the bytes of a block past its
// last whole page wait in the buffer and go out in front of the next block,
// which spares the host a partial page per block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dos/blockfile.h"

namespace dos {

class TBlockCopy {
 public:
  static constexpr size_t kPage = 4096;

  // Takes a buffer of blockSize bytes and room for the bytes that wait.
  TBlockCopy(TBlockFile& from, TBlockFile& to, size_t blockSize);
  // Whether the buffer could be had.
  bool Ready() const { return buffer_ != nullptr; }

  // Reads up to blockSize bytes from where the last read ended and writes
  // what is due; got receives the count read (less than blockSize only at
  // the end of from). 0 or the error; readFailed tells a read failure.
  int Next(size_t& got, bool& readFailed);
  // Sets room aside in to for the length from is expected to have (see
  // TBlockFile::Reserve); Finish gives back what the copy did not use.
  void Reserve(uint64_t length);
  // Writes the bytes that still wait. 0 or the write error.
  int Finish();

 private:
  TBlockFile& from_;
  TBlockFile& to_;
  size_t blockSize_;
  std::unique_ptr<char[]> buffer_;
  size_t waiting_ = 0;        // bytes at the buffer's start not yet written
  uint64_t readOffset_ = 0;   // where the next read starts
  uint64_t writeOffset_ = 0;  // file offset of the buffer's first byte
  uint64_t reserved_ = 0;     // room set aside in to_
};

}  // namespace dos
