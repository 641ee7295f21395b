#include "dos/find.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <vector>

#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/linkbounds.h"
#include "dos/listing.h"
#include "dos/resolve.h"
#include "dos/volume.h"
#include "dos/wildcard.h"

namespace dos {

struct TSearchState {
  struct TFound {
    std::string name;     // for the unlisted ones; a listed one's is in the listing
    uint8_t attr;
    uint64_t size;
    uint32_t time;
    uint32_t listed = 0;  // index + 1 in listing, 0 for ".", ".." and the volume entry
  };
  // The names of the found entries, shared with the cache, not copied.
  std::shared_ptr<const TDirListing> listing;
  std::vector<TFound> found;
  // Index of the entry to deliver next; once it reaches found.size() the search is over.
  size_t next = 0;
};

// The friend named by TSearchRec; the free functions below reach the private state_ through it.
struct TSearchAccess {
  static std::unique_ptr<TSearchState>& State(TSearchRec& rec) { return rec.state_; }
};

// These are defaulted here rather than in the header because unique_ptr can destroy a TSearchState
// only where that type is complete.
TSearchRec::TSearchRec() = default;
TSearchRec::~TSearchRec() = default;
TSearchRec::TSearchRec(TSearchRec&&) noexcept = default;
TSearchRec& TSearchRec::operator=(TSearchRec&&) noexcept = default;

namespace {

// Who may write what, decided from the mode bits like the kernel does for
// the common case, so a search needs one stat per entry and no access().
class TWriteCheck {
 public:
  explicit TWriteCheck(int dirFd) : uid_(geteuid()), gid_(getegid()) {
    struct statvfs fs {};
    // If fstatvfs fails the file system counts as writable, and the mode bits alone decide.
    readOnlyFs_ = fstatvfs(dirFd, &fs) == 0 && (fs.f_flag & ST_RDONLY);
    // The first call only asks for the number of groups, the second fetches them; if that one
    // fails the list is emptied, leaving just the effective group.
    int count = getgroups(0, nullptr);
    if (count > 0) {
      groups_.resize(static_cast<size_t>(count));
      count = getgroups(count, groups_.data());
      groups_.resize(count > 0 ? static_cast<size_t>(count) : 0);
    }
  }

  // The first class that applies decides alone. An owner facing mode 0466 is refused, although
  // group and others hold the write bit.
  bool MayWrite(const struct stat& info) const {
    if (readOnlyFs_) return false;
    if (uid_ == 0) return true;
    if (info.st_uid == uid_) return info.st_mode & S_IWUSR;
    if (InGroup(info.st_gid)) return info.st_mode & S_IWGRP;
    return info.st_mode & S_IWOTH;
  }

 private:
  bool InGroup(gid_t gid) const {
    if (gid == gid_) return true;
    for (gid_t g : groups_)
      if (g == gid) return true;
    return false;
  }

  uid_t uid_;
  gid_t gid_;
  bool readOnlyFs_ = false;
  std::vector<gid_t> groups_;
};

uint32_t PackHostTime(time_t seconds) { return PackDosTime(LocalDateTime(seconds)); }

// Entries with these bits are returned only when the mask asks for them.
bool MaskAdmits(uint8_t attr, uint8_t mask) {
  // Read-only and archive bits never keep an entry out. A hidden directory (0x12) under mask 0x10
  // leaves 0x02, so it is refused; under mask 0x12 nothing is left and it passes.
  return (attr & (faHidden | faSysFile | faDirectory) & ~mask) == 0;
}

// name is left empty for a listed entry (listed > 0): the listing holds it.
void AddEntry(TSearchState& state, const TWriteCheck& check, std::string_view name,
              bool isDirectory, bool hidden, const struct stat& info, uint32_t listed) {
  uint8_t attr = isDirectory ? faDirectory : faArchive;
  if (!check.MayWrite(info)) attr |= faReadOnly;
  if (hidden) attr |= faHidden;
  state.found.push_back({std::string(listed ? std::string_view() : name), attr,
                         isDirectory ? 0 : static_cast<uint64_t>(info.st_size),
                         PackHostTime(info.st_mtim.tv_sec), listed});
}

void Deliver(TSearchRec& rec, const TSearchState& state, const TSearchState::TFound& found) {
  rec.Attr = found.attr;
  rec.Size = found.size;
  rec.Time = found.time;
  if (found.listed) {
    const TListedEntry& entry = state.listing->entries[found.listed - 1];
    rec.Name = entry.dosName;
    rec.HostName = entry.hostName;
  } else {
    rec.Name = found.name;
    rec.HostName.clear();
  }
}

// Owns the descriptor, so each early return in Search closes it.
class TDirFd {
 public:
  explicit TDirFd(const std::string& path)
      : fd_(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~TDirFd() {
    if (fd_ >= 0) close(fd_);
  }
  TDirFd(const TDirFd&) = delete;
  TDirFd& operator=(const TDirFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Fills state with the entries of the directory that match.
int Search(const TResolvedPath& dir, const TWildcard& wildcard, uint8_t attrMask,
           TFindDetail detail, TSearchState& state) {
  if ((attrMask & faVolumeID) && dir.isRoot) {
    std::string label = GetVolumeLabelOf(dir.drive);
    std::string entry = VolumeEntryName(label);
    if (!label.empty() && wildcard.Matches(entry)) state.found.push_back({entry, faVolumeID, 0, 0});
  }
  // A mask of only the volume bit asks for the label alone.
  if (attrMask != faVolumeID) {
    const auto readAt = std::chrono::steady_clock::now();
    TDirFd fd(dir.hostPath);
    if (fd.get() < 0) return errno == EACCES ? dosAccessDenied : dosPathNotFound;
    auto listing = std::make_shared<TDirListing>();
    if (int error = ReadListing(fd.get(), *listing)) return error;
    const bool full = detail == TFindDetail::Full;
    std::optional<TWriteCheck> check;
    if (full) check.emplace(fd.get());
    struct stat info {};
    if (!dir.isRoot && (attrMask & faDirectory)) {
      for (const char* dots : {".", ".."}) {
        if (!wildcard.Matches(dots)) continue;
        if (!full) state.found.push_back({dots, faDirectory, 0, 0});
        else if (fstatat(fd.get(), dots, &info, 0) == 0)
          AddEntry(state, *check, dots, true, false, info, 0);
      }
    }
    state.found.reserve(state.found.size() + listing->entries.size());
    TDriveBounds bounds(dir.drive);
    for (uint32_t index = 0; index < listing->entries.size(); ++index) {
      const TListedEntry& entry = listing->entries[index];
      bool hidden = entry.hostName[0] == '.';
      uint8_t kind = (entry.isDirectory ? faDirectory : 0) | (hidden ? faHidden : 0);
      if (!MaskAdmits(kind, attrMask) || !wildcard.Matches(entry.dosName)) continue;
      // A link that leads off the drive is no file of it.
      if (entry.isSymlink && !bounds.HoldsLink(JoinHostPath(dir.hostPath, entry.hostName))) continue;
      if (!full) {
        uint8_t attr = entry.isDirectory ? faDirectory : faArchive;
        state.found.push_back({std::string(), static_cast<uint8_t>(attr | kind), 0, 0, index + 1});
        continue;
      }
      const char* name = entry.hostName.c_str();
      if (fstatat(fd.get(), name, &info, 0) == 0) {
        // Replaced by (or pointed at) a FIFO, socket or device since the
        // listing was read.
        if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) continue;
      } else if (fstatat(fd.get(), name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        continue;  // gone since the listing was read
      }
      AddEntry(state, *check, entry.dosName, entry.isDirectory, hidden, info, index + 1);
    }
    state.listing = listing;
    CacheListing(dir.hostPath, std::move(listing), readAt);
  }
  return dosOk;
}

}  // namespace

int FindFirst(const std::string& pattern, uint8_t attrMask, TSearchRec& rec, TFindDetail detail) {
  TSearchAccess::State(rec).reset();
  rec.Name.clear();
  rec.Attr = 0;
  rec.Size = 0;
  rec.Time = 0;
  rec.HostName.clear();

  // The last component is the pattern; everything before it names the
  // directory, and wildcards there make no path.
  TDosPath parsed;
  if (ParseDosPath(pattern, parsed) != dosOk) return dosPathNotFound;
  std::string namePattern;
  std::string dirText = pattern;
  if (!parsed.trailingSeparator && !parsed.parts.empty()) {
    namePattern = UpperAscii(parsed.parts.back());
    dirText = pattern.substr(0, DosNameStart(pattern));
  }
  if (dirText.empty()) dirText.assign(1, '.');
  else if (dirText.back() == ':') dirText += '.';
  const TWildcard wildcard(namePattern);
  std::unique_ptr<TSearchState> state;
  int error = WithResolvedPath(dirText, [&](const TResolvedPath& dir) -> int {
    if (!dir.exists || !dir.isDirectory) return dosPathNotFound;
    state = std::make_unique<TSearchState>();
    return Search(dir, wildcard, attrMask, detail, *state);
  });
  if (error) return error;
  if (state->found.empty()) return dosNoMoreFiles;
  TSearchAccess::State(rec) = std::move(state);
  return FindNext(rec);
}

int FindNext(TSearchRec& rec) {
  TSearchState* state = TSearchAccess::State(rec).get();
  if (!state || state->next >= state->found.size()) {
    TSearchAccess::State(rec).reset();
    return dosNoMoreFiles;
  }
  Deliver(rec, *state, state->found[state->next++]);
  return dosOk;
}

}  // namespace dos
