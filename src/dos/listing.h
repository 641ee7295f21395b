// One host directory as DOS sees it: its entries in host byte order with
// their presented names. Symbolic links to directories are left out (no
// scan can loop); links to files count as files where they stay on the
// drive they are reached through, which the search and the path resolution
// judge (dos/linkbounds.h), since one host directory may lie on several
// drives. FIFOs, sockets and devices,
// and links to them, are left out too: DOS has no such files. Listings are
// cached per host directory for path resolution and checked against the
// directory's identity and modification time; a name not found reads the
// directory again. The cache keeps the directories used last and lets the
// others go.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct TListedEntry {
  std::string hostName;
  std::string dosName;       // presented 8.3 name, upper case, CP437
  bool isDirectory = false;
  bool isSymlink = false;    // to a file (or dangling), wherever it leads
  bool isRegular = false;    // a regular file when the directory was read
};

class TDirListing {
 public:
  std::vector<TListedEntry> entries;  // host byte order
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};                 // the directory's mtime when read

  // The entry presented under an upper-case name, or null.
  const TListedEntry* Find(std::string_view dosName) const;
  // An entry whose host name, upper-cased in CP437, equals the name.
  bool HasHostNameLike(const std::string& upperDosName) const;

 private:
  // Open addressing over the presented names, built on first Find: a slot
  // holds a name's hash and its entry, so a lookup mostly reads one slot and
  // one entry.
  struct TSlot {
    uint32_t hash = 0;
    uint32_t entry = 0;  // index + 1; 0 for an empty slot
  };
  mutable std::vector<TSlot> index_;
};

// Reads the directory just opened at dirFd, from its start (the descriptor
// stays open).
// 0 or a DOS error code.
int ReadListing(int dirFd, TDirListing& out);

// How far a cached listing is believed.
enum class TListingUse {
  Recent,   // as cached, when checked against the host within kListingTrust
  InScope,  // as cached, when checked within the open TListingScope and within
            // kListingTrust; otherwise as Checked
  Checked,  // checked against the host now (one stat of the directory's path)
  Fresh,    // read again
};

// Another process's changes to a directory are seen at the latest this long
// after its listing was last checked (at once when a stale name fails).
inline constexpr std::chrono::milliseconds kListingTrust{1000};

// The listing of a host directory. 0 or a DOS error code. trusted, when
// given, is set when the listing came from the cache without a check now;
// checkedAt, when given, gets the last time it was known to match the host.
int GetListing(const std::string& hostDir, TListingUse use,
               std::shared_ptr<const TDirListing>& out, bool* trusted = nullptr,
               std::chrono::steady_clock::time_point* checkedAt = nullptr);

// Changes whenever the cache's contents change: a listing put in, read
// again, dropped, or all expired. While it stays the same, GetListing with
// Recent gives the same listing as before for a directory checked within
// kListingTrust.
uint64_t ListingCacheStamp();

// Puts a listing into the cache, read from a descriptor opened at readAt.
void CacheListing(const std::string& hostDir, std::shared_ptr<const TDirListing> listing,
                  std::chrono::steady_clock::time_point readAt);

// After a change made through the layer: the listing of that directory, or
// of that directory and all below it, is read again at its next use.
void ForgetListing(const std::string& hostDir);
void ForgetListingsFrom(const std::string& hostPath);

// After something else may have changed the disk (a child program ran):
// every cached listing is checked again at its next use.
void ExpireListings();

void DropListingCache();

// One operation of the program over many files (a scan, a take-over run, a
// dialog refresh): while one is open, a listing checked against the host in
// it is not checked again for the rest of it, for at most kListingTrust, so
// another process's change still shows within that time. Scopes nest; the
// outermost one counts.
class TListingScope {
 public:
  TListingScope();
  ~TListingScope();
  TListingScope(const TListingScope&) = delete;
  TListingScope& operator=(const TListingScope&) = delete;
};

// The open operation scope (a number of its own for each outermost one), 0
// outside any.
uint64_t OpenListingScope();

// How many directories and entries the cache holds at most; beyond that
// the directory used least recently goes.
inline constexpr size_t kMaxCachedDirs = 4096;
inline constexpr size_t kMaxCachedEntries = 128 * 1024;
// While an operation scope is open, the listings checked in it stay up to
// these bounds (a scan of a tree of half a million files reads each
// directory once); once it is closed, the next listing put in brings the
// cache back within the bounds above.
inline constexpr size_t kMaxScopeDirs = 64 * 1024;
inline constexpr size_t kMaxScopeEntries = 512 * 1024;

// What the cache holds now, for tests and benchmarks.
bool IsListingCached(const std::string& hostDir);
size_t CachedListingCount();

}  // namespace dos
