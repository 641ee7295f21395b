// A scratch directory tree for the DOS layer's tests, and a drive map that
// lasts for one test: the DOS state and the host working directory are put
// back afterwards. Also reading a file through the layer and ageing a
// directory for the listing tests.
#pragma once
#include <string>
#include <vector>

#include "dos/drives.h"

namespace dos::testing {

class TTempTree {
 public:
  TTempTree();
  ~TTempTree();
  TTempTree(const TTempTree&) = delete;
  TTempTree& operator=(const TTempTree&) = delete;

  const std::string& Root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  // Creates parent directories as needed.
  void File(const std::string& relative, const std::string& content = {}) const;
  void Dir(const std::string& relative) const;
  void Link(const std::string& target, const std::string& relative) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::string root_;
};

class TScopedDrives {
 public:
  explicit TScopedDrives(const std::string& grdexDrives);
  ~TScopedDrives();
  TScopedDrives(const TScopedDrives&) = delete;
  TScopedDrives& operator=(const TScopedDrives&) = delete;

 private:
  std::string cwd_;
};

// Puts the host working directory back at the end of a scope.
class TScopedCwd {
 public:
  TScopedCwd();
  ~TScopedCwd();
  TScopedCwd(const TScopedCwd&) = delete;
  TScopedCwd& operator=(const TScopedCwd&) = delete;

 private:
  std::string cwd_;
};

// Host working directory now.
std::string HostCwd();

// Content of a file opened through its DOS path, or ErrorText of the
// layer's code, or "short read".
std::string ReadDos(const std::string& dosPath);

// What ReadDos gives for a failed open with the layer's code.
std::string ErrorText(int code);

// Sets a directory's modification time far in the past, so the next change
// to it shows even on a file system with coarse timestamps (a test failure
// when it cannot).
void AgeDirectory(const std::string& hostDir);

// Host names that share one alias (the same first two characters and hash),
// in byte order: numbered ~1, ~2, ... as they come in a directory, so adding
// or taking one moves the aliases of those after it.
inline const std::vector<std::string> kSharedAliasDirs = {
    "Urlaub 298805", "Urlaub 76713", "Urlaub 782939", "Urlaub 7898", "Urlaub 836652"};
inline const std::vector<std::string> kSharedAliasFiles = {
    "Urlaub 111713.gif", "Urlaub 25865.gif", "Urlaub 328782.gif", "Urlaub 630344.gif",
    "Urlaub 9580.gif"};

// The alias of a host name numbered n (1 to 9) instead of 1.
std::string NumberedAlias(const std::string& hostName, int n);
// "C:\ALBUM\" and the alias of kSharedAliasDirs numbered n.
std::string AlbumDirAlias(int n);

}  // namespace dos::testing
