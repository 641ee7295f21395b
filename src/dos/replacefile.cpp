#include "dos/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "dos/blockfile.h"
#include "dos/errors.h"
#include "dos/listing.h"
#include "dos/resolve.h"

namespace dos {
namespace {

constexpr size_t kCopyBlock = 256 * 1024;

int WriteError(int hostErrno) {
  return hostErrno == EIO || hostErrno == EFBIG ? dosDiskWriteError : DosErrorFromErrno(hostErrno);
}

// Owns a descriptor for the length of one step.
class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() { Close(); }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // A delayed write error shows only here.
  int Close() {
    if (fd_ < 0) return dosOk;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 || errno == EINTR ? dosOk : WriteError(errno);
  }

 private:
  int fd_;
};

struct TFileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const TFileId&) const = default;
};

TFileId IdOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }

bool HeldId(const TBlockFile& held, TFileId& id) {
  uint64_t device = 0, inode = 0;
  if (!held.Identity(device, inode)) return false;
  id = {static_cast<dev_t>(device), static_cast<ino_t>(inode)};
  return true;
}

// Whether the name itself (not followed) is a regular file and that file.
bool NameHolds(const std::string& hostPath, const TFileId& id) {
  struct stat info {};
  return ::lstat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && IdOf(info) == id;
}

std::string DirectoryOf(const std::string& hostPath) {
  const size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

// The file a name stands for: where a symbolic link points (through any
// chain of links), else the name itself. A link that points nowhere has no
// file to replace: whatever it names is not made.
int FinalTarget(const std::string& to, std::string& target) {
  struct stat info {};
  if (::lstat(to.c_str(), &info) != 0) {
    if (errno != ENOENT) return DosErrorFromErrno(errno);
    target = to;
    return dosOk;
  }
  if (!S_ISLNK(info.st_mode)) {
    target = to;
    return dosOk;
  }
  char* real = ::realpath(to.c_str(), nullptr);
  if (real == nullptr) return errno == ENOENT ? dosAccessDenied : DosErrorFromErrno(errno);
  target = real;
  std::free(real);
  return dosOk;
}

// The rename is on the disk only once its directory is: a power cut after
// the rename but before this may otherwise bring the old name back.
int SyncDirectory(const std::string& hostDir) {
  TFd fd(::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return DosErrorFromErrno(errno);
  // Some file systems cannot sync a directory; their renames are as safe as
  // they get.
  if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) return WriteError(errno);
  return dosOk;
}

int CopyContents(TBlockFile& from, int to) {
  std::vector<char> block(kCopyBlock);
  for (uint64_t offset = 0;;) {
    size_t got = 0;
    if (int rc = from.ReadSomeAt(offset, block.data(), block.size(), got)) return rc;
    if (got == 0) return dosOk;
    offset += got;
    for (size_t done = 0; done < got;) {
      const ssize_t put = ::write(to, block.data() + done, got - done);
      if (put < 0) {
        if (errno == EINTR) continue;
        return WriteError(errno);
      }
      if (put == 0) return dosDiskWriteError;
      done += static_cast<size_t>(put);
    }
  }
}

// Another file system: a synced copy beside the target takes its name. The
// copy's name is made exclusively (never through a link), and it is renamed
// only while that name still holds the copy. With a held source, the copy is
// locked before it takes the name, and held then holds it. The copy is
// removed again when any step fails.
int ReplaceAcrossDevices(TBlockFile& source, const std::string& from, const std::string& to,
                         TBlockFile* held) {
  const std::string dir = DirectoryOf(to);
  std::string temp = dir + "/.grdex-XXXXXX";
  TFd target(::mkostemp(temp.data(), O_CLOEXEC));
  if (!target.Valid()) return DosErrorFromErrno(errno);
  struct stat made {};
  if (::fstat(target.Get(), &made) != 0) {
    const int error = DosErrorFromErrno(errno);
    ::unlink(temp.c_str());
    return error;
  }
  TBlockFile locked;
  int rc = CopyContents(source, target.Get());
  if (rc == dosOk && ::fsync(target.Get()) != 0) rc = WriteError(errno);
  // The copy gets the mode a newly created file would have had.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (rc == dosOk) ::fchmod(target.Get(), 0666 & ~mask);
  if (held != nullptr) {
    locked.Adopt(target.Release());
    if (rc == dosOk) rc = locked.Lock();
  } else {
    const int closed = target.Close();
    if (rc == dosOk) rc = closed;
  }
  if (rc == dosOk && !NameHolds(temp, IdOf(made))) rc = dosAccessDenied;
  if (rc == dosOk && ::rename(temp.c_str(), to.c_str()) != 0) rc = DosErrorFromErrno(errno);
  if (rc != dosOk) {
    if (NameHolds(temp, IdOf(made))) ::unlink(temp.c_str());
    return rc;
  }
  rc = SyncDirectory(dir);
  // The old name holds the new table now; the source is no longer needed.
  TFileId sourceId;
  const bool known = HeldId(source, sourceId);
  if (held != nullptr) *held = std::move(locked);
  if (known && NameHolds(from, sourceId)) ::unlink(from.c_str());
  return rc;
}

int CheckTarget(const std::string& to) {
  struct stat info {};
  if (::lstat(to.c_str(), &info) != 0) return errno == ENOENT ? dosOk : DosErrorFromErrno(errno);
  if (S_ISDIR(info.st_mode)) return dosAccessDenied;
  if (::access(to.c_str(), W_OK) != 0) return dosAccessDenied;
  return dosOk;
}

}  // namespace

int ReplaceHostFile(const std::string& fromHostPath, const std::string& toHostPath, TBlockFile* held) {
  std::string to;
  if (int error = FinalTarget(toHostPath, to)) return error;
  if (int error = CheckTarget(to)) return error;
  // The source as this program knows it: the held handle, or the file under
  // the name opened now.
  TBlockFile opened;
  TBlockFile& source = held != nullptr ? *held : opened;
  if (held == nullptr) {
    if (int error = opened.OpenHost(fromHostPath, OpenMode::ReadOnly)) return error;
  }
  TFileId sourceId;
  if (!HeldId(source, sourceId)) return dosInvalidHandle;
  struct stat target {};
  if (::stat(to.c_str(), &target) == 0 && IdOf(target) == sourceId) return dosAccessDenied;
  // fsync needs no write access: a read-only handle syncs the data as well.
  if (int error = source.Sync()) return error;
  // Renamed only while the name still holds the very file synced.
  if (!NameHolds(fromHostPath, sourceId)) return dosAccessDenied;
  int rc = dosOk;
  if (::rename(fromHostPath.c_str(), to.c_str()) == 0) {
    rc = SyncDirectory(DirectoryOf(to));
  } else if (errno == EXDEV) {
    rc = ReplaceAcrossDevices(source, fromHostPath, to, held);
  } else {
    rc = DosErrorFromErrno(errno);
  }
  ExpireListings();
  return rc;
}

int ReplaceFile(const std::string& fromDosPath, const std::string& toDosPath, TBlockFile* held) {
  TResolvedPath from, to;
  if (int error = ResolvePath(fromDosPath, from)) return error;
  if (!from.exists) return dosFileNotFound;
  if (from.isDirectory) return dosAccessDenied;
  if (int error = ResolvePath(toDosPath, to)) return error;
  if (to.isRoot) return dosAccessDenied;
  if (!to.exists && to.createError) return to.createError;
  return ReplaceHostFile(from.hostPath, to.hostPath, held);
}

}  // namespace dos
