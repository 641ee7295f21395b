#include "dos/lockfile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/lockholder.h"
#include "dos/resolve.h"
#include "dos/shortname.h"
#include "dos/stoprequest.h"

namespace dos {
namespace {

// Outcomes of the steps below besides 0 and the error codes.
constexpr int kNameTaken = -1;  // something stands under the name already
constexpr int kLost = -2;       // the stale file was no longer there to replace

// Rounds of make, look and take over before a lock file that keeps changing
// counts as held; claims on claims (a taker that died while it held one)
// before a stale file counts as held.
constexpr int kRounds = 8;
constexpr int kMaxClaimDepth = 3;

// A lock file as it was read. It is known by its text, not by its inode:
// some user-space file systems number a file anew under each name and at
// each look. The text names one process of one host, so no two programs
// ever write the same one.
struct TSeenLock {
  std::string text;
  std::optional<TLockHolder> holder;  // none: not of this program's making
};

// Where the file system has no such call or flag.
bool Unsupported(int hostErrno) {
  return hostErrno == EINVAL || hostErrno == ENOSYS || hostErrno == EOPNOTSUPP;
}

bool LinksUnsupported(int hostErrno) { return hostErrno == EPERM || Unsupported(hostErrno); }

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.find_last_of('/')); }
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A hidden name beside a lock file: "." + its name + "." + tag.
std::string HiddenBeside(const std::string& path, const std::string& tag) {
  return DirectoryOf(path) + "/." + NameOf(path) + "." + tag;
}

std::string Hex(uint64_t value) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%llx", static_cast<unsigned long long>(value));
  return digits;
}

// FNV-1a, 64 bits.
uint64_t TextHash(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
  return hash;
}

// The claim on one stale file under a name: named after that file's text,
// so every program that finds it names the same claim.
std::string ClaimPathOf(const std::string& path, const std::string& staleText) {
  return HiddenBeside(path, "c" + Hex(TextHash(staleText)));
}

int WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && RetryAfter(errno)) continue;
    if (n < 0) return DosErrorFromErrno(errno);
    if (n == 0) return dosDiskWriteError;
    done += static_cast<size_t>(n);
  }
  return dosOk;
}

// Creates path exclusively (never through a link) with text in it. 0,
// kNameTaken, or an error code.
int CreateWith(const std::string& path, const std::string& text) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  } while (fd < 0 && RetryAfter(errno));
  if (fd < 0) return errno == EEXIST ? kNameTaken : DosErrorFromErrno(errno);
  int rc = WriteAll(fd, text);
  if (::close(fd) != 0 && errno != EINTR && rc == dosOk) rc = DosErrorFromErrno(errno);
  if (rc != dosOk) ::unlink(path.c_str());
  return rc;
}

// A fresh lock file under a hidden name of its own beside path.
int MakeFresh(const std::string& path, const std::string& text, std::string& temp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    uint64_t random = 0;
    if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random))
      random = (static_cast<uint64_t>(::getpid()) << 32) ^ static_cast<uint64_t>(attempt);
    temp = HiddenBeside(path, "t" + Hex(random));
    const int rc = CreateWith(temp, text);
    if (rc != kNameTaken) return rc;
  }
  return dosAccessDenied;
}

// Reads what stands under path, the name itself (a link is not followed).
// dosFileNotFound when nothing does; else 0, with a holder only when it is
// a regular file of this program's making.
int ReadLock(const std::string& path, TSeenLock& seen) {
  seen = {};
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && RetryAfter(errno));
  if (fd < 0) return errno == ENOENT ? dosFileNotFound : dosOk;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    std::string text(kMaxLockFileText + 1, '\0');
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && RetryAfter(errno)) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
    seen.holder = ParseLockFileText(text);
    seen.text = std::move(text);
  }
  ::close(fd);
  return dosOk;
}

// Removes the file under path while it still holds text.
void RemoveIfStill(const std::string& path, const std::string& text) {
  TSeenLock seen;
  if (ReadLock(path, seen) == dosOk && seen.text == text) ::unlink(path.c_str());
}

bool IsStale(const TSeenLock& seen, const TLockHolder& me) {
  return seen.holder && HolderState(*seen.holder, me) == THolderState::Gone;
}

// Puts a fresh lock file under path where nothing stands: renamed there
// whole without replacing anything; where the file system cannot rename so,
// linked there (an exclusive make of the name as well); where it has no
// links either, made there directly (a reader that comes between the make
// and the write finds no holder in it and keeps off).
int PlaceNew(const std::string& path, const std::string& text) {
  std::string temp;
  if (int rc = MakeFresh(path, text, temp)) return rc;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return dosOk;
  int error = errno;
  if (error == EEXIST || !Unsupported(error)) {
    ::unlink(temp.c_str());
    return error == EEXIST ? kNameTaken : DosErrorFromErrno(error);
  }
  if (::link(temp.c_str(), path.c_str()) == 0) {
    ::unlink(temp.c_str());
    return dosOk;
  }
  error = errno;
  // Over a network a link that was made can be answered as refused (the
  // answer to a first try got lost): the count of the file's names tells.
  struct stat info {};
  const bool linked = error == EEXIST && ::stat(temp.c_str(), &info) == 0 && info.st_nlink == 2;
  ::unlink(temp.c_str());
  if (linked) return dosOk;
  if (error == EEXIST) return kNameTaken;
  if (!LinksUnsupported(error)) return DosErrorFromErrno(error);
  return CreateWith(path, text);
}

// Under the claim: the stale file seen is checked once more and a fresh lock
// file put in its place. 0, kLost, or an error.
int ReplaceStale(const std::string& path, const TSeenLock& seen, const std::string& text,
                 const TLockHolder& me) {
  TSeenLock again;
  if (ReadLock(path, again) == dosFileNotFound) return kLost;
  if (again.text != seen.text || !IsStale(again, me)) return kLost;
  std::string temp;
  if (int rc = MakeFresh(path, text, temp)) return rc;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    // temp holds what stood under the name: the stale file, unless one was
    // put there since (by hand), which goes back.
    TSeenLock out;
    if (ReadLock(temp, out) == dosOk && out.text == seen.text) {
      ::unlink(temp.c_str());
      return dosOk;
    }
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0)
      RemoveIfStill(temp, text);
    else
      ::rename(temp.c_str(), path.c_str());
    return kLost;
  }
  int error = errno;
  // No swapping on this file system: the claim keeps every other taker
  // off, so the stale file is simply replaced.
  if (Unsupported(error)) {
    if (::rename(temp.c_str(), path.c_str()) == 0) return dosOk;
    error = errno;
  }
  ::unlink(temp.c_str());
  return DosErrorFromErrno(error);
}

// Takes the name path for a lock file of text: 0, dosLockViolation, or an
// error code.
int TakeName(const std::string& path, const std::string& text, const TLockHolder& me, int depth) {
  for (int round = 0; round < kRounds; ++round) {
    TSeenLock seen;
    if (ReadLock(path, seen) == dosFileNotFound) {
      const int rc = PlaceNew(path, text);
      if (rc != kNameTaken) return rc;
      continue;  // another program was first: what it made is looked at
    }
    if (!IsStale(seen, me) || depth >= kMaxClaimDepth) return dosLockViolation;
    // Of all programs that found this stale file, only the one that holds
    // the claim on it replaces it; the others find a running claimant.
    const std::string claim = ClaimPathOf(path, seen.text);
    if (int claimed = TakeName(claim, text, me, depth + 1)) return claimed;
    const int rc = ReplaceStale(path, seen, text, me);
    RemoveIfStill(claim, text);
    if (rc != kLost) return rc;
  }
  return dosLockViolation;
}

int LockPathBeside(const std::string& filePath, std::string& lockPath) {
  const size_t slash = filePath.find_last_of('/');
  if (slash == std::string::npos) return dosAccessDenied;
  const std::string name = LockFileNameFor(filePath.substr(slash + 1));
  if (name.empty()) return dosAccessDenied;
  lockPath = filePath.substr(0, slash) + "/" + name;
  return dosOk;
}

// The lock file's path for an open file: beside the file where it is now,
// by the name the system knows it under (links resolved). A file that has
// lost that name meanwhile (removed, or another file renamed over it) has no
// place beside it: dosAccessDenied.
int LockPathOf(int fd, std::string& lockPath) {
  char target[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
  if (n <= 0) return n < 0 ? DosErrorFromErrno(errno) : dosAccessDenied;
  const std::string path(target, static_cast<size_t>(n));
  if (path.front() != '/') return dosAccessDenied;
  struct stat opened {}, named {};
  if (::fstat(fd, &opened) != 0) return DosErrorFromErrno(errno);
  if (::stat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
    return dosAccessDenied;
  return LockPathBeside(path, lockPath);
}

}  // namespace

TLockFile::TLockFile(TLockFile&& other) noexcept
    : path_(std::move(other.path_)), text_(std::move(other.text_)), owner_(other.owner_) {
  other.path_.clear();
}

TLockFile& TLockFile::operator=(TLockFile&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    text_ = std::move(other.text_);
    owner_ = other.owner_;
    other.path_.clear();
  }
  return *this;
}

int TLockFile::Acquire(int fd) {
  if (Held()) return dosOk;
  std::string path;
  if (int rc = LockPathOf(fd, path)) return rc;
  const TLockHolder me = ThisProcess();
  std::string text = LockFileText(me);
  if (int rc = TakeName(path, text, me, 0)) return rc;
  path_ = std::move(path);
  text_ = std::move(text);
  owner_ = me.pid;
  return dosOk;
}

void TLockFile::Release() {
  if (!Held()) return;
  if (owner_ == ::getpid()) RemoveIfStill(path_, text_);
  path_.clear();
}

int HonourLockFile(int fd) {
  std::string path;
  if (LockPathOf(fd, path) != dosOk) return dosOk;  // no place for one
  TSeenLock seen;
  if (ReadLock(path, seen) == dosFileNotFound) return dosOk;
  // Only a lock file of this program's making is honoured here: where locks
  // work, nothing of it can be half written, and a file of another program
  // that happens to have the name holds nothing.
  if (!seen.holder) return dosOk;
  return HolderState(*seen.holder, ThisProcess()) == THolderState::Gone ? dosOk : dosLockViolation;
}

std::string LockFileHostOf(const std::string& dosPath) {
  TResolvedPath resolved;
  if (ResolvePath(dosPath, resolved) != dosOk || !resolved.exists) return {};
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(resolved.hostPath.c_str(), nullptr),
                                                         &std::free);
  std::string path;
  if (!real || LockPathBeside(real.get(), path) != dosOk) return {};
  TSeenLock seen;
  if (ReadLock(path, seen) != dosOk || !seen.holder) return {};
  const TLockHolder me = ThisProcess();
  return HolderState(*seen.holder, me) == THolderState::OtherHost ? seen.holder->host : std::string();
}

std::string LockFileNameFor(const std::string& hostName) {
  const std::string dosName = PresentNames(std::vector<std::string>{hostName}).front();
  if (dosName.empty()) return {};
  const size_t dot = dosName.find('.');
  if (dot != std::string::npos && dosName.substr(dot + 1) == "LCK") return {};
  return Utf8FromCp437(dosName.substr(0, dot) + ".LCK");
}

}  // namespace dos
