/*
 * Implements the scratch trees, restoring scopes and read helpers that the DOS layer's tests
 * share. A test fills a TTempTree on the host, maps drives onto it with TScopedDrives and then
 * works through DOS paths. The scope objects remember the host working directory when they are
 * built, so they must be declared after the tree: they then leave it before its destructor removes
 * it.
 */
#include "dos_fixture.h"

#include <gtest/gtest.h>

#include "dos/blockfile.h"
#include "dos/errors.h"
#include "dos/shortname.h"
#include "support/hosttree.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dos::testing {

using testsupport::MakeParents;

TTempTree::TTempTree() : root_(testsupport::MakeTempDir("grdex-dos")) {}

TTempTree::~TTempTree() {
  testsupport::RemoveTree(root_);
}

void TTempTree::File(const std::string& relative, const std::string& content) const {
  std::string path = Path(relative);
  MakeParents(path);
  std::ofstream(path, std::ios::binary) << content;
}

void TTempTree::Dir(const std::string& relative) const {
  // The trailing slash turns the named directory itself into a parent, so MakeParents creates it
  // too.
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
  // lstat looks at the entry itself, so a dangling link counts as existing.
  return lstat(Path(relative).c_str(), &info) == 0;
}

std::string NumberedAlias(const std::string& hostName, int n) {
  std::string alias = StableAlias(hostName);
  // Only the one digit after the tilde is replaced, which limits n to 1 to 9.
  alias[alias.find('~') + 1] = static_cast<char>('0' + n);
  return alias;
}

std::string AlbumDirAlias(int n) { return "C:\\ALBUM\\" + NumberedAlias(kSharedAliasDirs[0], n); }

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
  // The directory goes back before the drives are configured again, because the current drive and
  // directory are derived from it.
  if (chdir(cwd_.c_str()) != 0) std::abort();
  ConfigureDrivesFromEnvironment();
}

std::string ReadDos(const std::string& dosPath) {
  TBlockFile file;
  if (int error = file.Open(dosPath, OpenMode::ReadOnly)) return ErrorText(error);
  uint64_t size = 0;
  std::string content;
  // If the size cannot be had, content stays empty and the read below asks for zero bytes.
  if (file.Size(size) == dosOk) content.resize(size);
  if (file.ReadAt(0, content.data(), content.size()) != dosOk) return "short read";
  return content;
}

std::string ErrorText(int code) {
  return "error " + std::to_string(code);
}

void AgeDirectory(const std::string& hostDir) {
  const timespec old[2] = {{946684800, 0}, {946684800, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, hostDir.c_str(), old, 0), 0) << hostDir;
}

}  // namespace dos::testing
