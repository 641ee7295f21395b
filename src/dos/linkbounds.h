// Symbolic links on a drive are followed only to a place under the root of
// the drive they were reached through: a medium cannot make the program
// read, catalogue or copy a file elsewhere. A link that leads off its drive
// is presented as no file at all.
#pragma once
#include <string>

namespace dos {

// Where an absolute host path leads with every link on the way followed as
// the kernel follows them ("." and ".." applied where they stand): its real
// path when it exists; when something on the way is missing (a dangling
// link), the real path up to there and the rest as written. Empty for a
// relative path, links that loop or nest too deep, or a link that cannot be
// read.
std::string PathLeadsTo(const std::string& hostPath);

// The real path of an existing host path, or empty.
std::string RealHostPath(const std::string& hostPath);

// Whether path is root or lies below it (both absolute, without "." or ".."
// and without a trailing "/" unless they are "/").
bool IsBelowHostDir(const std::string& path, const std::string& root);

// Whether the host entry at hostPath, in the tree of the host directory
// hostRoot, is no link or a link that leads under hostRoot. For a file the
// layer opens by its host path in a drive's root.
bool StaysUnderRoot(const std::string& hostPath, const std::string& hostRoot);

// The root of one drive as links on it are judged: found when the first
// link is asked about (for a media slot, the medium there at that moment),
// then kept.
class TDriveBounds {
 public:
  explicit TDriveBounds(char drive) : drive_(drive) {}

  // Whether the link at linkPath (a host path on the drive) leads to a place
  // under the drive's root; false when the drive has no root now.
  bool HoldsLink(const std::string& linkPath);

 private:
  char drive_;
  bool known_ = false;
  std::string realRoot_;  // empty: no root
};

}  // namespace dos
