// One host directory as DOS sees it: its entries in host byte order with
// their presented names. Symbolic links to directories are left out (no
// scan can loop); links to files count as files. Listings are cached per host
// directory for path resolution and checked against the directory's
// modification time on every use; a name not found reads the directory again.
#pragma once
#include <sys/types.h>

#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dos {

struct TListedEntry {
  std::string hostName;
  std::string dosName;       // presented 8.3 name, upper case, CP437
  bool isDirectory = false;
  bool isSymlink = false;    // to a file (or dangling)
};

class TDirListing {
 public:
  std::vector<TListedEntry> entries;  // host byte order
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};                 // the directory's mtime when read

  // The entry presented under an upper-case name, or null.
  const TListedEntry* Find(const std::string& dosName) const;
  // An entry whose host name, upper-cased in CP437, equals the name.
  bool HasHostNameLike(const std::string& upperDosName) const;

 private:
  mutable std::unordered_map<std::string, size_t> index_;  // built on first Find
};

// Reads the directory open at dirFd (the descriptor stays open).
// 0 or a DOS error code.
int ReadListing(int dirFd, TDirListing& out);

// The listing of a host directory, from the cache when the directory is
// unchanged; fresh forces a new read. 0 or a DOS error code.
int GetListing(const std::string& hostDir, bool fresh, std::shared_ptr<const TDirListing>& out);

// Puts a listing just read into the cache.
void CacheListing(const std::string& hostDir, std::shared_ptr<const TDirListing> listing);

void DropListingCache();

}  // namespace dos
