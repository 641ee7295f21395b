#include "dos/linkbounds.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "dos/drives.h"
#include "dos/errors.h"

namespace dos {
namespace {

// As the kernel allows (MAXSYMLINKS).
constexpr int kMaxLinks = 40;

// The components of a path, pushed so that the first one comes off last.
void PushComponents(std::vector<std::string>& pending, const std::string& path) {
  size_t end = path.size();
  while (end > 0) {
    const size_t slash = path.rfind('/', end - 1);
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    if (end > begin) pending.emplace_back(path, begin, end - begin);
    if (slash == std::string::npos) break;
    end = slash;
  }
}

// What a link holds; empty when it cannot be read or is too long.
std::string LinkText(const std::string& linkPath) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink(linkPath.c_str(), buffer, sizeof buffer);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return {};
  return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace

std::string PathLeadsTo(const std::string& hostPath) {
  if (hostPath.empty() || hostPath[0] != '/') return {};
  std::string resolved;  // real so far, no trailing "/"; empty stands for "/"
  std::vector<std::string> pending;
  PushComponents(pending, hostPath);
  int links = 0;
  // Past a missing entry nothing is looked up: no link can stand there.
  bool missing = false;
  while (!pending.empty()) {
    std::string name = std::move(pending.back());
    pending.pop_back();
    if (name == ".") continue;
    if (name == "..") {
      // resolved holds no link, so its parent is what ".." reaches.
      resolved.resize(resolved.rfind('/') == std::string::npos ? 0 : resolved.rfind('/'));
      continue;
    }
    std::string next = resolved + "/" + name;
    struct stat info {};
    if (!missing && ::lstat(next.c_str(), &info) != 0) missing = true;
    if (!missing && S_ISLNK(info.st_mode)) {
      const std::string target = LinkText(next);
      if (target.empty() || ++links > kMaxLinks) return {};
      if (target[0] == '/') resolved.clear();  // else relative to the link's directory
      PushComponents(pending, target);
      continue;
    }
    resolved = std::move(next);
  }
  return resolved.empty() ? std::string("/") : resolved;
}

std::string RealHostPath(const std::string& hostPath) {
  char buffer[PATH_MAX];
  return ::realpath(hostPath.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool IsBelowHostDir(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path.size() >= root.size() && path.compare(0, root.size(), root) == 0 &&
         (path.size() == root.size() || path[root.size()] == '/');
}

bool StaysUnderRoot(const std::string& hostPath, const std::string& hostRoot) {
  struct stat info {};
  if (::lstat(hostPath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
  const std::string root = RealHostPath(hostRoot);
  const std::string target = PathLeadsTo(hostPath);
  return !root.empty() && !target.empty() && IsBelowHostDir(target, root);
}

bool TDriveBounds::HoldsLink(const std::string& linkPath) {
  if (!known_) {
    known_ = true;
    std::string root;
    if (DriveRoot(drive_, root) == dosOk) realRoot_ = RealHostPath(root);
  }
  if (realRoot_.empty()) return false;
  const std::string target = PathLeadsTo(linkPath);
  return !target.empty() && IsBelowHostDir(target, realRoot_);
}

}  // namespace dos
