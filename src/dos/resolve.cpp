#include "dos/resolve.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "dos/casefold.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/linkbounds.h"
#include "dos/listing.h"
#include "dos/shortname.h"
#include "dos/state.h"

namespace dos {
namespace {

// The entry of a listing whose presented name is name as DOS compares names:
// the presented names are upper case in a-z only, so a name with a letter
// like ä or Ä is compared with the country table's case folding too.
const TListedEntry* FindName(const TDirListing& listing, const std::string& name) {
  if (const TListedEntry* entry = listing.Find(name)) return entry;
  if (!HasCountryLetter(name)) return nullptr;
  for (const TListedEntry& entry : listing.entries)
    if (SameDosName(entry.dosName, name)) return &entry;
  return nullptr;
}

using TClock = std::chrono::steady_clock;

// The entry presented as name in hostDir. A miss reads the directory again,
// since the cached listing may predate a new file. checkedAt: when the
// listing used was last known to match the host.
const TListedEntry* FindEntry(const std::string& hostDir, const std::string& name,
                              TListingUse use, std::shared_ptr<const TDirListing>& listing,
                              bool& trusted, TClock::time_point& checkedAt) {
  bool fromCache = false;
  if (GetListing(hostDir, use, listing, &fromCache, &checkedAt) == dosOk) {
    if (const TListedEntry* entry = FindName(*listing, name)) {
      trusted |= fromCache;
      return entry;
    }
    if (GetListing(hostDir, TListingUse::Fresh, listing, nullptr, &checkedAt) == dosOk)
      return FindName(*listing, name);
  }
  listing.reset();  // hostDir cannot be read
  return nullptr;
}

// dir + "/" + name, in place.
void AppendHostName(std::string& dir, std::string_view name) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  dir += name;
}

}  // namespace

std::string JoinHostPath(const std::string& dir, const std::string& name) {
  std::string path;
  path.reserve(dir.size() + 1 + name.size());
  path = dir;
  AppendHostName(path, name);
  return path;
}

std::string TResolvedPath::DosPath() const { return JoinDosPath(drive, dosParts); }

namespace {

// The directories of the path resolved last, so that the next path through
// the same directories (a scan goes directory by directory) does not match
// them again. It holds only while the cache's contents are as they were
// (ListingCacheStamp). A level above the last directory counts while every
// listing down to it was checked within kListingTrust; the last directory's
// listing counts while, besides, the operation scope it was checked in is
// still open. A walk with TListingUse::Recent above and InScope for the last
// directory would then believe the very same listings and find the same
// entries.
struct TWalkedDir {
  std::string upper;                // the component as matched
  std::string dosName;              // its presented name
  std::string hostDir;              // the host directory it names
  TClock::time_point trustedUntil;  // trust ends for it or one above it
};

struct TWalkMemo {
  uint64_t stamp = 0;  // 0: nothing recorded
  std::string root;    // host root of the walk
  std::vector<TWalkedDir> dirs;
  // The listing of the directory below dirs, and the operation scope it was
  // checked in.
  std::shared_ptr<const TDirListing> last;
  uint64_t lastScope = 0;
  TClock::time_point lastTrustedUntil;
  // Buffers each resolution parses into, kept for their capacity (the layer
  // runs on one thread).
  TDosPath parsedPath;
  std::vector<TPathPart> pathParts;
  // The text of the last path up to its name, when it was "L:\...\NAME":
  // pathParts then begins with that directory's components.
  std::string dirText;
  char dirDrive = 0;

  bool Holds(const std::string& hostRoot, uint64_t cacheStamp) const {
    return stamp != 0 && stamp == cacheStamp && root == hostRoot;
  }

  // How many leading directories of parts (the last component not counted)
  // are as recorded.
  size_t ReusableLevels(const std::vector<TPathPart>& parts, TClock::time_point now) const {
    size_t level = 0;
    while (level + 1 < parts.size() && level < dirs.size() &&
           dirs[level].upper == parts[level].upper && now < dirs[level].trustedUntil)
      ++level;
    return level;
  }

  // The last directory's listing, when all of dirs were reused.
  const TDirListing* LastListing(size_t levels, TClock::time_point now) const {
    if (!last || levels != dirs.size() || lastScope == 0 || lastScope != OpenListingScope() ||
        !(now < lastTrustedUntil))
      return nullptr;
    return last.get();
  }

  TClock::time_point TrustedUntil(size_t levels) const {
    return levels == 0 ? TClock::time_point::max() : dirs[levels - 1].trustedUntil;
  }
};

TWalkMemo& WalkMemo() {
  static TWalkMemo memo;
  return memo;
}

int ResolveOnce(const std::string& dosPath, TPathCheck check, TResolvedPath& out) {
  out = TResolvedPath{};
  TWalkMemo& memo = WalkMemo();
  std::vector<TPathPart>& parts = memo.pathParts;
  char drive = 0;
  bool trailingSeparator = false;
  const std::string_view text = dosPath;
  const std::string_view dirText = memo.dirText;
  if (!dirText.empty() && !parts.empty() && text.size() > dirText.size() &&
      text.starts_with(dirText) && NormalisePlainName(text.substr(dirText.size()), parts.back())) {
    // "L:\DIR\NAME" after "L:\DIR\OTHER": only the name is new.
    drive = memo.dirDrive;
    if (!DriveExists(drive)) return dosPathNotFound;
    CurrentDirParts(drive);  // keeps a slot drive's directory in step with its medium
  } else {
    memo.dirText.clear();
    TDosPath& parsed = memo.parsedPath;
    if (ParseDosPath(dosPath, parsed) != dosOk) return dosPathNotFound;
    drive = parsed.drive ? parsed.drive : DosState().current;
    if (!DriveExists(drive)) return dosPathNotFound;
    if (NormaliseDosPath(parsed, CurrentDirParts(drive), parts) != dosOk) return dosPathNotFound;
    trailingSeparator = parsed.trailingSeparator;
    // The next path in the same directory, spelt the same way, needs only
    // its name normalised.
    TPathPart plain;
    if (parsed.drive && parsed.absolute && !trailingSeparator && !parsed.parts.empty() &&
        NormalisePlainName(parsed.parts.back(), plain)) {
      memo.dirText.assign(text.substr(0, text.size() - parsed.parts.back().size()));
      memo.dirDrive = drive;
    }
  }
  std::string& hostDir = out.hostDir;  // grows from the root down, in place
  hostDir.reserve(256);
  if (DriveRoot(drive, hostDir) != dosOk) return dosPathNotFound;
  out.drive = drive;
  if (parts.empty()) {
    out.hostPath = hostDir;
    out.exists = out.isDirectory = out.isRoot = true;
    return dosOk;
  }
  out.dosParts.reserve(parts.size());
  const TPathPart& last = parts.back();
  const bool recent = check == TPathCheck::LastDir;
  const uint64_t stamp = ListingCacheStamp();
  size_t level = 0;
  const TListedEntry* entry = nullptr;
  std::shared_ptr<const TDirListing> listing;
  if (recent && memo.Holds(hostDir, stamp)) {
    const TClock::time_point now = TClock::now();
    level = memo.ReusableLevels(parts, now);
    if (level > 0) {
      for (size_t i = 0; i < level; ++i) out.dosParts.push_back(memo.dirs[i].dosName);
      hostDir = memo.dirs[level - 1].hostDir;
      out.onTrust = true;  // each of them was believed as cached
    }
    if (level + 1 == parts.size() && !HasWildcard(last.upper))
      if (const TDirListing* believed = memo.LastListing(level, now))
        if ((entry = FindName(*believed, last.upper))) {
          listing = memo.last;
          out.onTrust = true;
        }
  }
  if (!entry) {
    if (level == 0) memo.root = hostDir;
    memo.stamp = 0;  // until the walk is through
    memo.dirs.resize(level);
    memo.last.reset();
    const TListingUse above = recent ? TListingUse::Recent : TListingUse::Checked;
    TClock::time_point checkedAt;
    for (; level + 1 < parts.size(); ++level) {
      if (HasWildcard(parts[level].upper)) return dosPathNotFound;
      const TListedEntry* dir =
          FindEntry(hostDir, parts[level].upper, above, listing, out.onTrust, checkedAt);
      if (!dir || !dir->isDirectory) return dosPathNotFound;
      AppendHostName(hostDir, dir->hostName);
      out.dosParts.push_back(dir->dosName);
      memo.dirs.push_back({parts[level].upper, dir->dosName, hostDir,
                           std::min(memo.TrustedUntil(level), checkedAt + kListingTrust)});
    }
    if (!HasWildcard(last.upper)) {
      // The last directory is checked now, or once within an operation scope.
      const TListingUse lastUse = recent ? TListingUse::InScope : TListingUse::Checked;
      entry = FindEntry(hostDir, last.upper, lastUse, listing, out.onTrust, checkedAt);
      if (!listing) return dosPathNotFound;  // the directory itself cannot be read
      memo.last = listing;
      memo.lastScope = OpenListingScope();
      memo.lastTrustedUntil = checkedAt + kListingTrust;
    }
    // What the walk put into the cache or dropped from it may have changed
    // the listings recorded before.
    if (ListingCacheStamp() == stamp) memo.stamp = stamp;
  }
  if (entry) {
    out.hostPath = JoinHostPath(hostDir, entry->hostName);
    out.dosParts.push_back(entry->dosName);
    // A link that leads off the drive is no file of it. Its name is still
    // the host's: a writer meets the link itself there, which it refuses (or
    // removes, for a work file made afresh), as on any drive.
    out.exists = !entry->isSymlink || TDriveBounds(drive).HoldsLink(out.hostPath);
    if (out.exists) {
      out.isDirectory = entry->isDirectory;
      out.isSymlink = entry->isSymlink;
      out.isRegular = entry->isRegular;
    }
  } else {
    if (trailingSeparator) return dosPathNotFound;  // "C:\MISSING\"
    out.hostPath = JoinHostPath(hostDir, Utf8FromCp437(last.given));
    out.dosParts.push_back(last.upper);
    if (HasWildcard(last.upper) || !IsValidShortName(last.upper))
      out.createError = dosPathNotFound;
    else if (listing && listing->HasHostNameLike(last.upper))
      out.createError = dosAccessDenied;
  }
  if (trailingSeparator && !out.isDirectory) return dosPathNotFound;
  return dosOk;
}

}  // namespace

int ResolvePath(const std::string& dosPath, TResolvedPath& out, TPathCheck check) {
  int error = ResolveOnce(dosPath, check, out);
  if (out.onTrust && (error != dosOk || !out.exists))
    error = ResolveOnce(dosPath, TPathCheck::Every, out);
  return error;
}

int LocateHostPath(const TDriveMap& map, const std::string& hostPath, char& drive,
                   std::vector<std::string>& parts) {
  parts.clear();
  std::string path = RealHostPath(hostPath);
  if (path.empty()) return dosPathNotFound;
  std::string bestRoot;
  size_t bestLength = 0;
  drive = 0;
  for (char letter : map.Letters()) {
    std::string root;
    if (SpecRoot(map.Drive(letter), root) != dosOk) continue;
    std::string real = RealHostPath(root);
    if (real.empty() || !IsBelowHostDir(path, real)) continue;
    if (!drive || real.size() > bestLength) {
      drive = letter;
      bestLength = real.size();
      bestRoot = real;
    }
  }
  if (!drive) return dosPathNotFound;
  std::string hostDir = bestRoot;
  size_t pos = bestRoot == "/" ? 1 : bestRoot.size() + 1;
  while (pos < path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    std::string name = path.substr(pos, end - pos);
    pos = end + 1;
    std::shared_ptr<const TDirListing> listing;
    if (GetListing(hostDir, TListingUse::Checked, listing) != dosOk) return dosPathNotFound;
    const TListedEntry* found = nullptr;
    for (const TListedEntry& entry : listing->entries)
      if (entry.hostName == name) found = &entry;
    if (!found) return dosPathNotFound;
    parts.push_back(found->dosName);
    hostDir = JoinHostPath(hostDir, name);
  }
  return dosOk;
}

}  // namespace dos
