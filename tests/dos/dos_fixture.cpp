#include "dos_fixture.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dos::testing {
namespace {

void MakeParents(const std::string& path) {
  for (size_t pos = 1; (pos = path.find('/', pos)) != std::string::npos; ++pos)
    mkdir(path.substr(0, pos).c_str(), 0755);
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  chmod(path, 0700);
  return remove(path);
}

int MakeWritable(const char* path, const struct stat* info, int type, struct FTW*) {
  if (type == FTW_D || type == FTW_DNR) chmod(path, 0700);
  return 0;
}

}  // namespace

TTempTree::TTempTree() {
  char pattern[] = "/tmp/grdex-dos-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
  root_ = pattern;
}

TTempTree::~TTempTree() {
  nftw(root_.c_str(), MakeWritable, 16, FTW_PHYS);
  nftw(root_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void TTempTree::File(const std::string& relative, const std::string& content) const {
  std::string path = Path(relative);
  MakeParents(path);
  std::ofstream(path, std::ios::binary) << content;
}

void TTempTree::Dir(const std::string& relative) const {
  std::string path = Path(relative) + "/";
  MakeParents(path);
}

void TTempTree::Link(const std::string& target, const std::string& relative) const {
  std::string path = Path(relative);
  MakeParents(path);
  if (symlink(target.c_str(), path.c_str()) != 0) throw std::runtime_error("symlink");
}

std::string TTempTree::Read(const std::string& relative) const {
  std::ifstream file(Path(relative), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool TTempTree::Exists(const std::string& relative) const {
  struct stat info {};
  return lstat(Path(relative).c_str(), &info) == 0;
}

std::string HostCwd() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

TScopedCwd::TScopedCwd() : cwd_(HostCwd()) {}

TScopedCwd::~TScopedCwd() {
  if (chdir(cwd_.c_str()) != 0) std::abort();
}

TScopedDrives::TScopedDrives(const std::string& grdexDrives) : cwd_(HostCwd()) {
  ConfigureDrives(grdexDrives);
}

TScopedDrives::~TScopedDrives() {
  if (chdir(cwd_.c_str()) != 0) std::abort();
  ConfigureDrivesFromEnvironment();
}

}  // namespace dos::testing
