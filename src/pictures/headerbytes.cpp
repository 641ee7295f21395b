/*
 * Serves ranges of a file out of pieces kept in one buffer, reading a new piece only when none
 * holds the whole range. At looks in Held first and then calls the reader, within the limits on
 * bytes and pieces; ReadBeyond goes straight to the reader and keeps nothing.
 */
#include "pictures/headerbytes.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "dos/errors.h"

THeaderBytes::THeaderBytes(uint64_t fileLength, TReader reader)
    : length_(fileLength), reader_(std::move(reader)) {}

THeaderBytes::THeaderBytes(std::span<const uint8_t> file)
    : THeaderBytes(file.size(), [file](uint64_t offset, uint8_t* out, size_t n) {
        std::memcpy(out, file.data() + offset, n);
        return 0;
      }) {}

std::span<const uint8_t> THeaderBytes::Held(uint64_t offset, size_t n) const {
  if (n == 0 || !InFile(offset, n)) return {};
  for (size_t i = 0; i < count_; ++i) {
    const TPiece& p = pieces_[i];
    // One piece must hold the whole range: a range across two pieces is not found, even when they
    // adjoin.
    if (offset >= p.offset && offset - p.offset <= p.size && n <= p.size - (offset - p.offset))
      return {buffer_.get() + p.start + (offset - p.offset), n};
  }
  return {};
}

int THeaderBytes::ReadBeyond(uint64_t offset, uint8_t* out, size_t n) const {
  if (!InFile(offset, n)) return dos::dosDiskReadError;
  return reader_(offset, out, n);
}

std::span<const uint8_t> THeaderBytes::At(uint64_t offset, size_t n) {
  if (n == 0 || error_ || !InFile(offset, n)) return {};
  if (std::span<const uint8_t> held = Held(offset, n); !held.empty()) return held;
  // A new piece from offset on: a step's worth, or the rest of the file.
  const size_t left = kMaxHeaderRead - used_;
  const size_t size = static_cast<size_t>(
      std::min<uint64_t>({std::max(n, kHeaderReadStep), length_ - offset, left}));
  // A refusal at a limit leaves error_ at 0, unlike a failed read.
  if (size < n || count_ == kMaxPieces) return {};
  // Allocated once at full size: growing it later would invalidate spans already given out.
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<uint8_t[]>(kMaxHeaderRead);
  if (int error = reader_(offset, buffer_.get() + used_, size)) {
    // From here on At returns nothing, even for bytes already held.
    error_ = error;
    return {};
  }
  pieces_[count_++] = {offset, used_, size};
  used_ += size;
  return {buffer_.get() + used_ - size, n};
}
