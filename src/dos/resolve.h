// Finding a DOS path on the host: each component is matched against the
// presented (8.3) names of its host directory. Used by every operation of the
// layer that takes a DOS path.
#pragma once
#include <string>
#include <vector>

namespace dos {

struct TResolvedPath {
  char drive = 'C';
  std::string hostPath;                // existing components by host name, a missing last one as given
  std::string hostDir;                 // host directory holding the last component
  std::vector<std::string> dosParts;   // presented names from the root (a missing last one upper-cased)
  bool exists = false;                 // the last component exists
  bool isDirectory = false;            // ... and is a directory
  bool isRoot = false;                 // the path is the drive's root
  // For a missing last component: 0 when a file may be created under it;
  // dosPathNotFound for a name that is no valid 8.3 name (or has wildcards),
  // dosAccessDenied when the host has that name in another case.
  int createError = 0;

  std::string DosPath() const;         // "C:\BILDER\FOTO.GIF"
};

// 0 when every directory of the path exists (the last component may be
// missing: see exists); dosPathNotFound for a malformed path, an absent drive,
// an empty slot or a missing directory.
int ResolvePath(const std::string& dosPath, TResolvedPath& out);

// Host path of a directory name inside a host directory.
std::string JoinHostPath(const std::string& dir, const std::string& name);

}  // namespace dos
