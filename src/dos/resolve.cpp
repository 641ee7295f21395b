#include "dos/resolve.h"

#include <climits>
#include <cstdlib>

#include "dos/casefold.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/errors.h"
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

// The entry presented as name in hostDir. A miss reads the directory again,
// since the cached listing may predate a new file.
const TListedEntry* FindEntry(const std::string& hostDir, const std::string& name,
                              TListingUse use, std::shared_ptr<const TDirListing>& listing,
                              bool& trusted) {
  bool fromCache = false;
  if (GetListing(hostDir, use, listing, &fromCache) == dosOk) {
    if (const TListedEntry* entry = FindName(*listing, name)) {
      trusted |= fromCache;
      return entry;
    }
    if (GetListing(hostDir, TListingUse::Fresh, listing) == dosOk) return FindName(*listing, name);
  }
  listing.reset();  // hostDir cannot be read
  return nullptr;
}

bool IsBelow(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path.size() >= root.size() && path.compare(0, root.size(), root) == 0 &&
         (path.size() == root.size() || path[root.size()] == '/');
}

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace

std::string JoinHostPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string TResolvedPath::DosPath() const { return JoinDosPath(drive, dosParts); }

namespace {

int ResolveOnce(const std::string& dosPath, TPathCheck check, TResolvedPath& out) {
  out = TResolvedPath{};
  TDosPath parsed;
  if (ParseDosPath(dosPath, parsed) != dosOk) return dosPathNotFound;
  char drive = parsed.drive ? parsed.drive : DosState().current;
  if (!DriveExists(drive)) return dosPathNotFound;
  std::vector<TPathPart> parts;
  if (NormaliseDosPath(parsed, CurrentDirParts(drive), parts) != dosOk) return dosPathNotFound;
  std::string hostDir;
  if (DriveRoot(drive, hostDir) != dosOk) return dosPathNotFound;
  out.drive = drive;
  if (parts.empty()) {
    out.hostPath = out.hostDir = hostDir;
    out.exists = out.isDirectory = out.isRoot = true;
    return dosOk;
  }
  const TListingUse above = check == TPathCheck::Every ? TListingUse::Checked : TListingUse::Recent;
  std::shared_ptr<const TDirListing> listing;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (HasWildcard(parts[i].upper)) return dosPathNotFound;
    const TListedEntry* entry = FindEntry(hostDir, parts[i].upper, above, listing, out.onTrust);
    if (!entry || !entry->isDirectory) return dosPathNotFound;
    hostDir = JoinHostPath(hostDir, entry->hostName);
    out.dosParts.push_back(entry->dosName);
  }
  const TPathPart& last = parts.back();
  out.hostDir = hostDir;
  const TListedEntry* entry = nullptr;
  if (!HasWildcard(last.upper)) {
    // The last directory is checked now, or once within an operation scope.
    const TListingUse lastUse =
        check == TPathCheck::Every ? TListingUse::Checked : TListingUse::InScope;
    entry = FindEntry(hostDir, last.upper, lastUse, listing, out.onTrust);
    if (!listing) return dosPathNotFound;  // the directory itself cannot be read
  }
  if (entry) {
    out.hostPath = JoinHostPath(hostDir, entry->hostName);
    out.dosParts.push_back(entry->dosName);
    out.exists = true;
    out.isDirectory = entry->isDirectory;
    out.isSymlink = entry->isSymlink;
    out.isRegular = entry->isRegular;
  } else {
    if (parsed.trailingSeparator) return dosPathNotFound;  // "C:\MISSING\"
    out.hostPath = JoinHostPath(hostDir, Utf8FromCp437(last.given));
    out.dosParts.push_back(last.upper);
    if (HasWildcard(last.upper) || !IsValidShortName(last.upper))
      out.createError = dosPathNotFound;
    else if (listing && listing->HasHostNameLike(last.upper))
      out.createError = dosAccessDenied;
  }
  if (parsed.trailingSeparator && !out.isDirectory) return dosPathNotFound;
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
  std::string path = RealPath(hostPath);
  if (path.empty()) return dosPathNotFound;
  std::string bestRoot;
  size_t bestLength = 0;
  drive = 0;
  for (char letter : map.Letters()) {
    std::string root;
    if (SpecRoot(map.Drive(letter), root) != dosOk) continue;
    std::string real = RealPath(root);
    if (real.empty() || !IsBelow(path, real)) continue;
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
