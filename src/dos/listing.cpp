#include "dos/listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <list>
#include <unordered_map>

#include "dos/byteorder.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/shortname.h"

namespace dos {
namespace {

constexpr size_t kLinearLookup = 16;

using TClock = std::chrono::steady_clock;

struct TCachedListing {
  std::shared_ptr<const TDirListing> listing;
  TClock::time_point checkedAt;  // last time it was known to match the host
  uint64_t generation = 0;
  uint64_t scope = 0;            // the operation scope it was last checked in
  std::list<std::string>::iterator use;  // its place in TCache::byUse
};

struct TCache {
  std::unordered_map<std::string, TCachedListing> dirs;
  std::list<std::string> byUse;  // host directories, the one used last first
  size_t entries = 0;            // entries of all cached listings
  uint64_t generation = 0;       // checks of older generations no longer count
  uint64_t stamp = 1;            // see ListingCacheStamp
  uint64_t scope = 0;            // the open operation scope, or the last one
  int scopeDepth = 0;

  void Touch(TCachedListing& cached) { byUse.splice(byUse.begin(), byUse, cached.use); }

  void Erase(std::unordered_map<std::string, TCachedListing>::iterator it) {
    entries -= it->second.listing->entries.size();
    byUse.erase(it->second.use);
    dirs.erase(it);
    ++stamp;
  }

  // The least recently used go until the cache is within its bounds; the one
  // used last always stays. While an operation scope is open, the listings
  // it checked stay up to the scope's wider bounds: a scan lists a tree in
  // host order and then opens its pictures in another, and each directory
  // is to be read once for both.
  void Trim() {
    const uint64_t open = scopeDepth > 0 ? scope : 0;
    while (dirs.size() > 1 && (dirs.size() > kMaxCachedDirs || entries > kMaxCachedEntries)) {
      auto last = dirs.find(byUse.back());
      const bool withinScope = dirs.size() <= kMaxScopeDirs && entries <= kMaxScopeEntries;
      if (open != 0 && last->second.scope == open && withinScope) break;
      Erase(last);
    }
  }

  void Clear() {
    dirs.clear();
    byUse.clear();
    entries = 0;
    ++stamp;
  }
};

TCache& Cache() {
  static TCache cache;
  return cache;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Matches(const std::string& hostDir, const TDirListing& listing) {
  struct stat info {};
  return stat(hostDir.c_str(), &info) == 0 && info.st_dev == listing.device &&
         info.st_ino == listing.inode && SameTime(info.st_mtim, listing.changed);
}

// The scope a check made now belongs to; 0 outside any.
uint64_t ScopeNow(const TCache& cache) { return cache.scopeDepth > 0 ? cache.scope : 0; }


// The directory entry type of a mode, as getdents gives it.
unsigned char EntryType(mode_t mode) {
  if (S_ISREG(mode)) return DT_REG;
  if (S_ISDIR(mode)) return DT_DIR;
  if (S_ISLNK(mode)) return DT_LNK;
  if (S_ISFIFO(mode)) return DT_FIFO;
  if (S_ISSOCK(mode)) return DT_SOCK;
  if (S_ISCHR(mode)) return DT_CHR;
  if (S_ISBLK(mode)) return DT_BLK;
  return DT_UNKNOWN;
}

// FIFOs, sockets and devices hold no data a program could catalogue or
// read, and DOS has no such files: a directory search does not present
// them.
bool IsSpecialFile(unsigned char type) {
  return type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK;
}

}  // namespace

const TListedEntry* TDirListing::Find(std::string_view dosName) const {
  if (entries.size() <= kLinearLookup) {
    for (const TListedEntry& entry : entries)
      if (entry.dosName == dosName) return &entry;
    return nullptr;
  }
  if (index_.empty()) {
    size_t size = 2;
    while (size < entries.size() * 2) size *= 2;
    index_.resize(size);
    for (size_t i = 0; i < entries.size(); ++i) {
      const uint32_t own = HostNameHash(entries[i].dosName);
      size_t slot = own & (size - 1);
      while (index_[slot].entry != 0) slot = (slot + 1) & (size - 1);
      index_[slot] = {own, static_cast<uint32_t>(i + 1)};
    }
  }
  const size_t mask = index_.size() - 1;
  // The aliases' own hash (FNV-1a) serves the index too: names are short.
  const uint32_t hash = HostNameHash(dosName);
  for (size_t slot = hash & mask; index_[slot].entry != 0; slot = (slot + 1) & mask) {
    const TListedEntry& entry = entries[index_[slot].entry - 1];
    if (index_[slot].hash == hash && entry.dosName == dosName) return &entry;
  }
  return nullptr;
}

bool TDirListing::HasHostNameLike(const std::string& upperDosName) const {
  std::string cp;
  for (const TListedEntry& entry : entries)
    if (entry.hostName.size() == upperDosName.size() && TryCp437FromUtf8(entry.hostName, cp) &&
        UpperAscii(cp) == upperDosName)
      return true;
  return false;
}

int ReadListing(int dirFd, TDirListing& out) {
  out.entries.clear();
  struct stat self {};
  if (fstat(dirFd, &self) != 0) return DosErrorFromErrno(errno);
  out.device = self.st_dev;
  out.inode = self.st_ino;
  out.changed = self.st_mtim;

  // The names first go into one buffer, their kinds beside them; the
  // entries are made once, in host byte order, when their presented names
  // are known.
  struct TRaw {
    uint32_t at = 0;
    uint32_t size = 0;
    unsigned char type = DT_UNKNOWN;
    bool regular = false;
  };
  std::string names;
  std::vector<TRaw> raws;

  // getdents64 straight into a buffer: no DIR stream, and d_type spares a
  // stat per entry on every common file system.
  alignas(8) char buffer[32 * 1024];
  while (true) {
    ssize_t got = getdents64(dirFd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return DosErrorFromErrno(errno);
    }
    if (got == 0) break;
    for (ssize_t pos = 0; pos < got;) {
      auto* item = reinterpret_cast<dirent64*>(buffer + pos);
      pos += item->d_reclen;
      const char* name = item->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      unsigned char type = item->d_type;
      bool regular = type == DT_REG;
      struct stat info {};
      if (type == DT_UNKNOWN) {  // file systems without d_type
        if (fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
          type = DT_REG;
        } else {
          type = EntryType(info.st_mode);
          regular = type == DT_REG;
        }
      }
      if (IsSpecialFile(type)) continue;
      if (type == DT_LNK && fstatat(dirFd, name, &info, 0) == 0) {
        // A link to a directory is left out (no scan loops), and so is one
        // to a special file; a dangling one is a file.
        const unsigned char target = EntryType(info.st_mode);
        if (target == DT_DIR || IsSpecialFile(target)) continue;
      }
      const size_t length = std::strlen(name);
      raws.push_back({static_cast<uint32_t>(names.size()), static_cast<uint32_t>(length), type, regular});
      names.append(name, length);
    }
  }

  std::vector<std::string_view> hostNames;
  hostNames.reserve(raws.size());
  for (const TRaw& raw : raws) hostNames.emplace_back(names.data() + raw.at, raw.size);
  // Host byte order, then the presented names over the names in that order.
  const std::vector<uint32_t> order = ByteOrder(hostNames);
  std::vector<std::string_view> sortedNames;
  sortedNames.reserve(order.size());
  for (uint32_t i : order) sortedNames.push_back(hostNames[i]);
  std::vector<std::string> presented;
  PresentNames(sortedNames, presented);
  out.entries.reserve(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    if (presented[k].empty()) continue;  // no alias left for it
    const TRaw& raw = raws[order[k]];
    TListedEntry& entry = out.entries.emplace_back();
    entry.hostName.assign(sortedNames[k]);
    entry.dosName = std::move(presented[k]);
    entry.isRegular = raw.regular;
    entry.isSymlink = raw.type == DT_LNK;
    entry.isDirectory = raw.type == DT_DIR;
  }
  return dosOk;
}

int GetListing(const std::string& hostDir, TListingUse use,
               std::shared_ptr<const TDirListing>& out, bool* trusted,
               std::chrono::steady_clock::time_point* checkedAt) {
  TCache& cache = Cache();
  const TClock::time_point now = TClock::now();
  if (use != TListingUse::Fresh) {
    auto found = cache.dirs.find(hostDir);
    if (found != cache.dirs.end()) {
      TCachedListing& cached = found->second;
      const bool current = cached.generation == cache.generation;
      const uint64_t scope = ScopeNow(cache);
      const bool believed = use == TListingUse::Recent ||
                            (use == TListingUse::InScope && scope != 0 && cached.scope == scope);
      if (believed && current && now - cached.checkedAt < kListingTrust) {
        cache.Touch(cached);
        out = cached.listing;
        if (trusted) *trusted = true;
        if (checkedAt) *checkedAt = cached.checkedAt;
        return dosOk;
      }
      if (Matches(hostDir, *cached.listing)) {
        cached.checkedAt = now;
        cached.generation = cache.generation;
        cached.scope = scope;
        cache.Touch(cached);
        out = cached.listing;
        if (checkedAt) *checkedAt = now;
        return dosOk;
      }
      cache.Erase(found);
    }
  }
  int fd = open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return DosErrorFromErrno(errno, errno == ENOENT);
  auto listing = std::make_shared<TDirListing>();
  int error = ReadListing(fd, *listing);
  close(fd);
  if (error) return error;
  CacheListing(hostDir, listing, now);
  out = std::move(listing);
  if (checkedAt) *checkedAt = now;
  return dosOk;
}

void CacheListing(const std::string& hostDir, std::shared_ptr<const TDirListing> listing,
                  std::chrono::steady_clock::time_point readAt) {
  TCache& cache = Cache();
  auto found = cache.dirs.find(hostDir);
  if (found != cache.dirs.end()) cache.Erase(found);
  cache.byUse.push_front(hostDir);
  cache.entries += listing->entries.size();
  ++cache.stamp;
  cache.dirs.emplace(hostDir, TCachedListing{std::move(listing), readAt, cache.generation,
                                             ScopeNow(cache), cache.byUse.begin()});
  cache.Trim();
}

void ForgetListing(const std::string& hostDir) {
  TCache& cache = Cache();
  auto found = cache.dirs.find(hostDir);
  if (found != cache.dirs.end()) cache.Erase(found);
}

void ForgetListingsFrom(const std::string& hostPath) {
  if (hostPath.empty()) return;
  TCache& cache = Cache();
  for (auto it = cache.dirs.begin(); it != cache.dirs.end();) {
    const std::string& key = it->first;
    bool below = key.size() >= hostPath.size() && key.compare(0, hostPath.size(), hostPath) == 0 &&
                 (key.size() == hostPath.size() || key[hostPath.size()] == '/' ||
                  hostPath.back() == '/');
    if (below) {
      auto next = std::next(it);
      cache.Erase(it);
      it = next;
    } else {
      ++it;
    }
  }
}

void ExpireListings() {
  ++Cache().generation;
  ++Cache().stamp;
}

uint64_t ListingCacheStamp() { return Cache().stamp; }

void DropListingCache() { Cache().Clear(); }

TListingScope::TListingScope() {
  TCache& cache = Cache();
  if (cache.scopeDepth++ == 0) ++cache.scope;
}

TListingScope::~TListingScope() { --Cache().scopeDepth; }

uint64_t OpenListingScope() { return ScopeNow(Cache()); }

bool IsListingCached(const std::string& hostDir) { return Cache().dirs.count(hostDir) != 0; }

size_t CachedListingCount() { return Cache().dirs.size(); }

}  // namespace dos
