#include "dos/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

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

std::string DirectoryOf(const std::string& hostPath) {
  const size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

int SyncPath(const std::string& hostPath, int flags) {
  TFd fd(::open(hostPath.c_str(), flags | O_CLOEXEC));
  if (!fd.Valid()) return DosErrorFromErrno(errno);
  if (::fsync(fd.Get()) != 0) return WriteError(errno);
  return fd.Close();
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

int CopyContents(int from, int to) {
  std::vector<char> block(kCopyBlock);
  for (;;) {
    const ssize_t got = ::read(from, block.data(), block.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return DosErrorFromErrno(errno);
    }
    if (got == 0) return dosOk;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, block.data() + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return WriteError(errno);
      }
      if (put == 0) return dosDiskWriteError;
      done += put;
    }
  }
}

// Another file system: a synced copy beside the target takes its name. The
// copy is removed again when any step fails.
int ReplaceAcrossDevices(const std::string& from, const std::string& to) {
  const std::string dir = DirectoryOf(to);
  std::string temp = dir + "/.grdex-XXXXXX";
  TFd target(::mkostemp(temp.data(), O_CLOEXEC));
  if (!target.Valid()) return DosErrorFromErrno(errno);
  int rc = dosOk;
  {
    TFd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    rc = source.Valid() ? CopyContents(source.Get(), target.Get()) : DosErrorFromErrno(errno);
  }
  if (rc == dosOk && ::fsync(target.Get()) != 0) rc = WriteError(errno);
  // The copy gets the mode a newly created file would have had.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (rc == dosOk) ::fchmod(target.Get(), 0666 & ~mask);
  const int closed = target.Close();
  if (rc == dosOk) rc = closed;
  if (rc == dosOk && ::rename(temp.c_str(), to.c_str()) != 0) rc = DosErrorFromErrno(errno);
  if (rc != dosOk) {
    ::unlink(temp.c_str());
    return rc;
  }
  rc = SyncDirectory(dir);
  // The catalogue holds the new table now; the source is no longer needed.
  ::unlink(from.c_str());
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

int ReplaceHostFile(const std::string& fromHostPath, const std::string& toHostPath) {
  struct stat info {};
  if (::stat(fromHostPath.c_str(), &info) != 0) return DosErrorFromErrno(errno);
  if (!S_ISREG(info.st_mode)) return dosAccessDenied;
  if (int error = CheckTarget(toHostPath)) return error;
  if (int error = SyncPath(fromHostPath, O_RDONLY)) return error;
  int rc = dosOk;
  if (::rename(fromHostPath.c_str(), toHostPath.c_str()) == 0) {
    rc = SyncDirectory(DirectoryOf(toHostPath));
  } else if (errno == EXDEV) {
    rc = ReplaceAcrossDevices(fromHostPath, toHostPath);
  } else {
    rc = DosErrorFromErrno(errno);
  }
  ExpireListings();
  return rc;
}

int ReplaceFile(const std::string& fromDosPath, const std::string& toDosPath) {
  TResolvedPath from, to;
  if (int error = ResolvePath(fromDosPath, from)) return error;
  if (!from.exists) return dosFileNotFound;
  if (from.isDirectory) return dosAccessDenied;
  if (int error = ResolvePath(toDosPath, to)) return error;
  if (to.isRoot) return dosAccessDenied;
  if (!to.exists && to.createError) return to.createError;
  return ReplaceHostFile(from.hostPath, to.hostPath);
}

}  // namespace dos
