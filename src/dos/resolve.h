// Finding a DOS path on the host: each component is matched against the
// presented (8.3) names of its host directory. Used by every operation of the
// layer that takes a DOS path.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "dos/errors.h"

namespace dos {

// Which cached directory listings a resolution checks against the host.
enum class TPathCheck {
  Every,    // every directory of the path, now
  LastDir,  // the directory holding the last component now (once within an
            // open TListingScope); those above it as checked within the last
            // kListingTrust (dos/listing.h)
};

struct TResolvedPath {
  char drive = 'C';
  std::string hostPath;                // existing components by host name, a missing last one as given
  std::string hostDir;                 // host directory holding the last component
  std::vector<std::string> dosParts;   // presented names from the root (a missing last one upper-cased)
  // The last component exists; a link that leads off the drive does not
  // (hostPath is then the link's own, see dos/linkbounds.h).
  bool exists = false;
  bool isDirectory = false;            // ... and is a directory
  bool isRoot = false;                 // the path is the drive's root
  bool isSymlink = false;              // the last component is a link (to a file on the drive)
  bool isRegular = false;              // ... is listed as a regular file
  bool onTrust = false;                // a listing on the way was believed, not checked now
  // For a missing last component: 0 when a file may be created under it;
  // dosPathNotFound for a name that is no valid 8.3 name (or has wildcards),
  // dosAccessDenied when the host has that name in another case.
  int createError = 0;

  std::string DosPath() const;         // "C:\BILDER\FOTO.GIF"
};

// 0 when every directory of the path exists (the last component may be
// missing: see exists); dosPathNotFound for a malformed path, an absent drive,
// an empty slot or a missing directory. With LastDir, a path that fails or
// whose last component is missing is resolved again with every directory
// checked, so a stale listing never makes a name vanish.
int ResolvePath(const std::string& dosPath, TResolvedPath& out,
                TPathCheck check = TPathCheck::Every);

// For operations on a host path that fail cleanly when it is gone: resolves
// with LastDir and runs op (int op(const TResolvedPath&)); when op finds the
// host path gone (file or path not found) and the resolution trusted a
// listing, resolves again with every directory checked and runs op once more.
template <class Op>
int WithResolvedPath(const std::string& dosPath, Op&& op) {
  TResolvedPath resolved;
  if (int error = ResolvePath(dosPath, resolved, TPathCheck::LastDir)) return error;
  int result = op(std::as_const(resolved));
  if ((result == dosFileNotFound || result == dosPathNotFound) && resolved.onTrust) {
    if (int error = ResolvePath(dosPath, resolved, TPathCheck::Every)) return error;
    result = op(std::as_const(resolved));
  }
  return result;
}

// Host path of a directory name inside a host directory.
std::string JoinHostPath(const std::string& dir, const std::string& name);

}  // namespace dos
