/*
 * Makes fresh directories for tests under /tmp or /dev/shm and takes whole trees away again.
 * Removal walks the tree twice: top down to give the directories back their rights, then bottom up
 * to delete, since a directory must be empty before it can go.
 */
#include "support/hosttree.h"

#include <ftw.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {
namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  chmod(path, 0700);
  return remove(path);
}

int MakeWritable(const char* path, const struct stat*, int type, struct FTW*) {
  if (type == FTW_D || type == FTW_DNR) chmod(path, 0700);
  return 0;
}

}  // namespace

std::string MakeShmDir(const char* stem) {
  std::string pattern = std::string("/dev/shm/") + stem + "-XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : "";
}

std::string MakeTempDir(const char* stem) {
  std::string pattern = std::string("/tmp/") + stem + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  char real[PATH_MAX];
  if (realpath(pattern.c_str(), real) == nullptr) throw std::runtime_error("realpath failed");
  return real;
}

void MakeParents(const std::string& path) {
  // The search starts at 1 so that the leading '/' names no directory: "/a/b/c" makes "/a", then
  // "/a/b". A directory that already exists makes mkdir fail, which is ignored.
  for (size_t pos = 1; (pos = path.find('/', pos)) != std::string::npos; ++pos)
    mkdir(path.substr(0, pos).c_str(), 0755);
}

void RemoveTree(const std::string& root) {
  if (root.empty()) return;
  nftw(root.c_str(), MakeWritable, 16, FTW_PHYS);
  nftw(root.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace testsupport
