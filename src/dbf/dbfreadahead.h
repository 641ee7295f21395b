// Reading ahead: a handle that walks a table record by record, forwards or
// backwards, reads a block of whole records (their deletion flags with them)
// in one read and serves the next moves and flag tests from it. A block is
// good only while this program has written nothing to that file through any
// of its handles, so a record this program changed is always read as changed.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace dos {
class TBlockFile;
}

namespace dbf {

// How often this program has written to one table file, through all its
// handles on that file.
struct TFileWrites {
  uint64_t count = 0;
};

struct TReadAhead {
  std::shared_ptr<TFileWrites> writes;  // shared by the handles on one file
  std::vector<uint8_t> records;         // whole records, each from its flag
  int32_t first = 0, count = 0;         // the record numbers held
  uint64_t stamp = 0;                   // writes->count when they were read
  int32_t lastRead = 0;                 // the record read last
};

// The write count of the file open in file, one per file (device and inode)
// while any handle has it open.
std::shared_ptr<TFileWrites> WritesOf(const dos::TBlockFile& file);

}  // namespace dbf
