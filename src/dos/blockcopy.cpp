#include "dos/blockcopy.h"

#include <cstring>
#include <new>

#include "dos/errors.h"

namespace dos {

TBlockCopy::TBlockCopy(TBlockFile& from, TBlockFile& to, size_t blockSize)
    : from_(from), to_(to), blockSize_(blockSize),
      buffer_(new (std::nothrow) char[blockSize + kPage]) {}

int TBlockCopy::Next(size_t& got, bool& readFailed) {
  got = 0;
  readFailed = false;
  if (!buffer_) return dosNotEnoughMemory;
  if (int error = from_.ReadSomeAt(readOffset_, buffer_.get() + waiting_, blockSize_, got)) {
    readFailed = true;
    return error;
  }
  readOffset_ += got;
  const size_t held = waiting_ + got;
  // Up to the last page boundary of the file; a short read is the end.
  const uint64_t end = writeOffset_ + held;
  const size_t due = got < blockSize_ ? held : static_cast<size_t>(end - end % kPage - writeOffset_);
  if (due > 0) {
    if (int error = to_.WriteAt(writeOffset_, buffer_.get(), due)) return error;
    std::memmove(buffer_.get(), buffer_.get() + due, held - due);
    writeOffset_ += due;
  }
  waiting_ = held - due;
  return dosOk;
}

void TBlockCopy::Reserve(uint64_t length) {
  to_.Reserve(length);
  reserved_ = length;
}

int TBlockCopy::Finish() {
  if (waiting_ > 0) {
    if (int error = to_.WriteAt(writeOffset_, buffer_.get(), waiting_)) return error;
    writeOffset_ += waiting_;
    waiting_ = 0;
  }
  // A source that shrank while it was copied leaves room unused.
  if (reserved_ > writeOffset_) {
    if (int error = to_.Truncate(writeOffset_)) return error;
    reserved_ = 0;
  }
  return dosOk;
}

}  // namespace dos
