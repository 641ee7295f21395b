#include "dbf/dbfreadahead.h"

#include <map>
#include <utility>

#include "dos/blockfile.h"

namespace dbf {

std::shared_ptr<TFileWrites> WritesOf(const dos::TBlockFile& file) {
  // Engine-wide, like DbfResult: the files the open handles share. An entry
  // goes once the last handle on its file has let go of it.
  static std::map<std::pair<uint64_t, uint64_t>, std::weak_ptr<TFileWrites>> files;
  uint64_t device = 0, inode = 0;
  // A file without an identity shares its count with no other handle.
  if (!file.Identity(device, inode)) return std::make_shared<TFileWrites>();
  std::erase_if(files, [](const auto& entry) { return entry.second.expired(); });
  std::weak_ptr<TFileWrites>& known = files[{device, inode}];
  std::shared_ptr<TFileWrites> writes = known.lock();
  if (!writes) {
    writes = std::make_shared<TFileWrites>();
    known = writes;
  }
  return writes;
}

}  // namespace dbf
