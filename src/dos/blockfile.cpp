#include "dos/blockfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "dos/errors.h"
#include "dos/hostname.h"
#include "dos/listing.h"
#include "dos/resolve.h"
#include "dos/stoprequest.h"

namespace dos {
namespace {

// Only regular files hold data. A directory, FIFO, device or socket under a
// file's name is refused as DOS refuses a name it cannot open as a file.
int NotRegularError(mode_t mode) { return S_ISREG(mode) ? dosOk : dosAccessDenied; }

// Why an existing entry cannot be opened as a file, or 0.
int ExistingFileError(const TResolvedPath& resolved) {
  if (!resolved.exists) return dosFileNotFound;
  if (resolved.isDirectory) return dosAccessDenied;
  return dosOk;
}

// Why a file cannot be created under the path (an existing file of the name
// is truncated, a new one gets the name as given), or 0.
int CreatableFileError(const TResolvedPath& resolved) {
  if (resolved.isRoot) return dosPathNotFound;
  if (resolved.exists && resolved.isDirectory) return dosAccessDenied;
  if (!resolved.exists && resolved.createError) return resolved.createError;
  return dosOk;
}

// Removes whatever stands under a host name that is about to be made
// afresh: a link goes itself, never its target; a directory stays (and the
// name cannot be made). A name that is not there is fine.
int RemoveForFreshFile(const std::string& hostPath) {
  struct stat info {};
  if (::lstat(hostPath.c_str(), &info) != 0) return errno == ENOENT ? dosOk : DosErrorFromErrno(errno);
  if (S_ISDIR(info.st_mode)) return dosAccessDenied;
  if (::unlink(hostPath.c_str()) != 0 && errno != ENOENT) return DosErrorFromErrno(errno);
  return dosOk;
}

int OpenFlags(OpenMode mode) { return mode == OpenMode::ReadOnly ? O_RDONLY : O_RDWR; }

}  // namespace

// O_NONBLOCK keeps a FIFO without writer or a device from blocking the open
// itself, and the type is checked after it by the descriptor (the entry may
// have been swapped since it was looked at). The flag stays set: on Linux it
// has no effect on reads and writes of a regular file (they wait for the disk
// as without it; the one exception, mandatory locks, left the kernel with
// 5.15), so clearing it would cost two calls per open and change nothing.
//
// Before the open, the path is looked at, so a device or a FIFO is not
// opened at all (opening one may already act on it): always for writing, and
// for reading unless the directory's listing showed the entry as a regular
// file. Such an entry is opened for reading at once; should it have been
// swapped for something else since, O_NONBLOCK keeps the open from waiting
// and the check after the open refuses it.
namespace {

// keepContents: a created file that exists already is opened as it is, not
// emptied (the caller empties it once it holds the lock).
int OpenRegularHostEntry(const std::string& hostPath, int flags, int& fd, uint64_t* length,
                         bool listedRegular, bool keepContents, int64_t* modified = nullptr) {
  fd = -1;
  if (length) *length = 0;
  if (modified) *modified = 0;
  struct stat info {};
  const bool creates = (flags & O_CREAT) != 0;
  const bool onlyReads = (flags & (O_ACCMODE | O_CREAT)) == O_RDONLY;
  if (creates) {
    // A writer makes or empties the file under the name itself: a link
    // there, wherever it points (the open catalogue, a file outside the
    // drive, nowhere), is not written through.
    if (::lstat(hostPath.c_str(), &info) == 0) {
      if (S_ISLNK(info.st_mode)) return dosAccessDenied;
      if (int error = NotRegularError(info.st_mode)) return error;
    }
    flags |= O_NOFOLLOW;
  } else if (!onlyReads || !listedRegular) {
    if (::stat(hostPath.c_str(), &info) == 0) {
      if (int error = NotRegularError(info.st_mode)) return error;
    } else {
      return DosErrorFromErrno(errno);  // a dangling link: file not found
    }
  }
  const int opened = RetryInterrupted(
      [&] { return ::open(hostPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666); });
  if (opened < 0) {
    // What open refuses only for a special file: a socket, a FIFO nobody
    // reads that is opened for writing, a device node without its device.
    if (errno == ENXIO || errno == ENODEV) return dosAccessDenied;
    // A link put under the name since it was looked at.
    if (creates && errno == ELOOP) return dosAccessDenied;
    return DosErrorFromErrno(errno, creates && errno == ENOENT);
  }
  int error = ::fstat(opened, &info) == 0 ? NotRegularError(info.st_mode) : DosErrorFromErrno(errno);
  // Truncated only once it is known to be a regular file.
  if (!error && creates && !(flags & O_EXCL) && !keepContents && ::ftruncate(opened, 0) != 0)
    error = DosErrorFromErrno(errno);
  if (error) {
    ::close(opened);
    return error;
  }
  if (length && !creates) *length = static_cast<uint64_t>(info.st_size);
  if (modified) *modified = static_cast<int64_t>(info.st_mtim.tv_sec);
  fd = opened;
  return dosOk;
}

}  // namespace

int OpenRegularHostFile(const std::string& hostPath, int flags, int& fd, uint64_t* length,
                        bool listedRegular) {
  return OpenRegularHostEntry(hostPath, flags, fd, length, listedRegular, /*keepContents=*/false);
}

TBlockFile::~TBlockFile() { Close(); }

TBlockFile::TBlockFile(TBlockFile&& other) noexcept
    : fd_(other.fd_),
      readOnly_(other.readOnly_),
      lengthAtOpen_(other.lengthAtOpen_),
      modifiedAtOpen_(other.modifiedAtOpen_),
      lockFile_(std::move(other.lockFile_)),
      head_(std::exchange(other.head_, nullptr)),
      headRefused_(std::exchange(other.headRefused_, false)) {
  other.fd_ = -1;
}

TBlockFile& TBlockFile::operator=(TBlockFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    readOnly_ = other.readOnly_;
    lengthAtOpen_ = other.lengthAtOpen_;
    modifiedAtOpen_ = other.modifiedAtOpen_;
    lockFile_ = std::move(other.lockFile_);
    head_ = std::exchange(other.head_, nullptr);
    headRefused_ = std::exchange(other.headRefused_, false);
    other.fd_ = -1;
  }
  return *this;
}

int TBlockFile::Open(const std::string& dosPath, OpenMode mode, std::string* hostPath) {
  return WithResolvedPath(dosPath, [&](const TResolvedPath& resolved) -> int {
    if (int error = ExistingFileError(resolved)) return error;
    int error = OpenHostEntry(resolved.hostPath, mode, resolved.isRegular);
    if (error == dosOk && hostPath) *hostPath = resolved.hostPath;
    return error;
  });
}

int TBlockFile::Create(const std::string& dosPath, const TKeptFiles& kept) {
  return CreateDos(dosPath, TCreation::Emptied, kept);
}

int TBlockFile::CreateLocked(const std::string& dosPath, const TKeptFiles& kept) {
  return CreateDos(dosPath, TCreation::Locked, kept);
}

int TBlockFile::CreateFresh(const std::string& dosPath, const TKeptFiles& kept) {
  return CreateDos(dosPath, TCreation::Fresh, kept);
}

int TBlockFile::CreateNamed(const std::string& dosDir, const std::string& hostName, const TKeptFiles& kept) {
  if (!IsPlainHostName(hostName)) return dosPathNotFound;
  return WithResolvedPath(dosDir, [&](const TResolvedPath& dir) -> int {
    if (!dir.exists || !dir.isDirectory) return dosPathNotFound;
    const int error = CreateAt(JoinHostPath(dir.hostPath, hostName), TCreation::Emptied, kept);
    if (!error) ForgetListing(dir.hostPath);
    return error;
  });
}

int TBlockFile::CreateHost(const std::string& hostPath, const TKeptFiles& kept) {
  const int error = CreateAt(hostPath, TCreation::Emptied, kept);
  // The file may be new in a directory whose listing is cached under
  // another spelling of its path.
  if (!error) ExpireListings();
  return error;
}

int TBlockFile::CreateDos(const std::string& dosPath, TCreation how, const TKeptFiles& kept) {
  return WithResolvedPath(dosPath, [&](const TResolvedPath& resolved) -> int {
    if (int error = CreatableFileError(resolved)) return error;
    const int error = CreateAt(resolved.hostPath, how, kept);
    // A new name, or whatever the name held removed, changes the listing.
    if (how == TCreation::Fresh || (!error && !resolved.exists)) ForgetListing(resolved.hostDir);
    return error;
  });
}

// Every create comes here. The file is opened as it stands (never through
// a link) and emptied only once it is known to be a regular file that is
// none of the kept files and, for a locked create, once the lock is held.
// The kept files are judged by this descriptor, not by a look at the name
// before the open: the name may have been swapped in between.
int TBlockFile::CreateAt(const std::string& hostPath, TCreation how, const TKeptFiles& kept) {
  Close();
  // What the directory listing does not present (a FIFO, a socket) may
  // still stand under the name: the host name itself is cleared.
  if (how == TCreation::Fresh) {
    if (int error = RemoveForFreshFile(hostPath)) return error;
  }
  const int flags = O_RDWR | O_CREAT | (how == TCreation::Fresh ? O_EXCL : 0);
  int fd = -1;
  if (int error = OpenRegularHostEntry(hostPath, flags, fd, nullptr, false, /*keepContents=*/true))
    return error;
  Adopt(fd);
  int error = kept && kept(*this) ? dosAccessDenied : dosOk;
  if (!error && how == TCreation::Locked) error = Lock();
  if (!error && how != TCreation::Fresh && RetryInterrupted([&] { return ::ftruncate(fd_, 0); }) != 0)
    error = DosErrorFromErrno(errno);
  if (error) Close();
  return error;
}

void TBlockFile::Adopt(int fd) {
  Close();  // the mapping of the file before goes with it
  fd_ = fd;
  readOnly_ = false;
  lengthAtOpen_ = 0;
}

int TBlockFile::OpenHost(const std::string& hostPath, OpenMode mode) {
  return OpenHostEntry(hostPath, mode, false);
}

int TBlockFile::OpenHostEntry(const std::string& hostPath, OpenMode mode, bool listedRegular) {
  Close();
  int fd = -1;
  uint64_t length = 0;
  int64_t modified = 0;
  if (int error = OpenRegularHostEntry(hostPath, OpenFlags(mode), fd, &length, listedRegular,
                                       /*keepContents=*/false, &modified))
    return error;
  fd_ = fd;
  readOnly_ = mode == OpenMode::ReadOnly;
  lengthAtOpen_ = length;
  modifiedAtOpen_ = modified;
  return dosOk;
}

int TBlockFile::Lock() {
  if (fd_ < 0) return dosInvalidHandle;
  struct flock lock {};
  lock.l_type = readOnly_ ? F_RDLCK : F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however long it grows
  if (RetryInterrupted([&] { return ::fcntl(fd_, F_OFD_SETLK, &lock); }) != 0) {
    if (errno == EAGAIN || errno == EACCES) return dosLockViolation;
    // No locks on this file system (some network and user-space ones).
    if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP)
      return readOnly_ ? HonourLockFile(fd_) : lockFile_.Acquire(fd_);
    return DosErrorFromErrno(errno);
  }
  if (int held = HonourLockFile(fd_)) {
    lock.l_type = F_UNLCK;
    ::fcntl(fd_, F_OFD_SETLK, &lock);
    return held;
  }
  return dosOk;
}

bool TBlockFile::Identity(uint64_t& device, uint64_t& inode) const {
  device = inode = 0;
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return false;
  device = static_cast<uint64_t>(info.st_dev);
  inode = static_cast<uint64_t>(info.st_ino);
  return true;
}

int64_t TBlockFile::ModifiedSeconds() const {
  // This program does not write a file it opened for reading: the time the
  // open saw spares asking again.
  if (fd_ >= 0 && readOnly_) return modifiedAtOpen_;
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
  return static_cast<int64_t>(info.st_mtim.tv_sec);
}

bool TBlockFile::IsSameFile(const TBlockFile& other) const {
  uint64_t device = 0, inode = 0, otherDevice = 0, otherInode = 0;
  return Identity(device, inode) && other.Identity(otherDevice, otherInode) && device == otherDevice &&
         inode == otherInode;
}

bool TBlockFile::IsSameFileAs(const std::string& dosPath) const {
  TResolvedPath resolved;
  if (ResolvePath(dosPath, resolved) != dosOk || !resolved.exists) return false;
  return IsSameFileAsHost(resolved.hostPath);
}

bool TBlockFile::IsSameFileAsHost(const std::string& hostPath) const {
  uint64_t device = 0, inode = 0;
  if (!Identity(device, inode)) return false;
  struct stat info {};
  return ::stat(hostPath.c_str(), &info) == 0 && static_cast<uint64_t>(info.st_dev) == device &&
         static_cast<uint64_t>(info.st_ino) == inode;
}

int TBlockFile::Close() {
  UnmapHead();
  headRefused_ = false;
  if (fd_ < 0) return dosOk;
  // A delayed write error (NFS, full disk) shows only here.
  int result = ::close(fd_) == 0 || errno == EINTR ? dosOk
               : errno == EIO                      ? dosDiskWriteError
                                                   : DosErrorFromErrno(errno);
  fd_ = -1;
  readOnly_ = false;
  lengthAtOpen_ = 0;
  lockFile_.Release();  // once nothing more is written
  return result;
}

int TBlockFile::ReadSomeAt(uint64_t offset, void* buffer, size_t n, size_t& got) {
  got = 0;
  if (fd_ < 0) return dosInvalidHandle;
  auto* bytes = static_cast<char*>(buffer);
  while (got < n) {
    const ssize_t r =
        RetryInterrupted([&] { return ::pread(fd_, bytes + got, n - got, static_cast<off_t>(offset + got)); });
    if (r < 0) {
      if (errno == EINTR) return dosDiskReadError;
      return DosErrorFromErrno(errno);
    }
    got += static_cast<size_t>(r);
    // Only regular files are opened: a short count is the end of the file,
    // and asking again would only read nothing.
    if (r == 0 || got < n) break;
  }
  return dosOk;
}

int TBlockFile::ReadAt(uint64_t offset, void* buffer, size_t n) {
  size_t got = 0;
  if (int error = ReadSomeAt(offset, buffer, n, got)) return error;
  return got == n ? dosOk : dosDiskReadError;
}

int TBlockFile::WriteAt(uint64_t offset, const void* buffer, size_t n) {
  if (fd_ < 0) return dosInvalidHandle;
  if (readOnly_) return dosAccessDenied;
  const auto* bytes = static_cast<const char*>(buffer);
  size_t done = 0;
  while (done < n) {
    const ssize_t w =
        RetryInterrupted([&] { return ::pwrite(fd_, bytes + done, n - done, static_cast<off_t>(offset + done)); });
    if (w < 0) {
      return errno == EIO || errno == EFBIG || errno == EINTR ? dosDiskWriteError : DosErrorFromErrno(errno);
    }
    if (w == 0) return dosDiskWriteError;
    done += static_cast<size_t>(w);
  }
  return dosOk;
}

void TBlockFile::Reserve(uint64_t length) {
  if (fd_ < 0 || readOnly_ || length == 0) return;
  // The system call itself, which never writes zeros where the file system
  // cannot set room aside; a failure (no room, no support) is left to the
  // writes to meet.
  (void)::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length));
}

int TBlockFile::Sync() {
  if (fd_ < 0) return dosInvalidHandle;
  if (RetryInterrupted([&] { return ::fsync(fd_); }) == 0) return dosOk;
  return errno == EIO || errno == EINTR ? dosDiskWriteError : DosErrorFromErrno(errno);
}

int TBlockFile::WriteHeadAt(uint64_t offset, const void* buffer, size_t n) {
  if (fd_ < 0) return dosInvalidHandle;
  if (readOnly_) return dosAccessDenied;
  if (offset > kHeadBytes || n > kHeadBytes - offset) return WriteAt(offset, buffer, n);
  if (head_ == nullptr && !headRefused_) {
    // Only a page the file reaches is mapped: one beyond its end could not
    // be written.
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || static_cast<uint64_t>(st.st_size) < offset + n)
      return WriteAt(offset, buffer, n);
    void* page = ::mmap(nullptr, kHeadBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (page == MAP_FAILED) headRefused_ = true;
    else head_ = page;
  }
  if (head_ == nullptr) return WriteAt(offset, buffer, n);
  std::memcpy(static_cast<char*>(head_) + offset, buffer, n);
  return dosOk;
}

void TBlockFile::UnmapHead() {
  if (head_ != nullptr) ::munmap(head_, kHeadBytes);
  head_ = nullptr;
}

int TBlockFile::Truncate(uint64_t length) {
  if (fd_ < 0) return dosInvalidHandle;
  if (readOnly_) return dosAccessDenied;
  // A mapped page the file no longer reaches must not be written.
  UnmapHead();
  if (RetryInterrupted([&] { return ::ftruncate(fd_, static_cast<off_t>(length)); }) == 0) return dosOk;
  return errno == EIO || errno == EFBIG || errno == EINTR ? dosDiskWriteError : DosErrorFromErrno(errno);
}

int TBlockFile::Size(uint64_t& size) {
  size = 0;
  if (fd_ < 0) return dosInvalidHandle;
  struct stat info {};
  if (fstat(fd_, &info) != 0) return DosErrorFromErrno(errno);
  size = static_cast<uint64_t>(info.st_size);
  return dosOk;
}

int DeleteFile(const std::string& dosPath) {
  return WithResolvedPath(dosPath, [](const TResolvedPath& resolved) -> int {
    if (int error = ExistingFileError(resolved)) return error;
    if (::unlink(resolved.hostPath.c_str()) != 0) return DosErrorFromErrno(errno);
    ForgetListing(resolved.hostDir);
    return dosOk;
  });
}

int RenameFile(const std::string& fromDosPath, const std::string& toDosPath) {
  TResolvedPath from, to;
  if (int error = ResolvePath(fromDosPath, from)) return error;
  if (!from.exists) return dosFileNotFound;
  if (int error = ResolvePath(toDosPath, to)) return error;
  // DOS renames only onto a free name, and only within one drive.
  if (to.exists || to.isRoot) return dosAccessDenied;
  if (from.drive != to.drive) return dosNotSameDevice;
  if (::rename(from.hostPath.c_str(), to.hostPath.c_str()) != 0)
    return errno == EXDEV ? dosNotSameDevice : DosErrorFromErrno(errno);
  ForgetListing(from.hostDir);
  ForgetListing(to.hostDir);
  if (from.isDirectory) {  // listings below it are cached under its old path
    ForgetListingsFrom(from.hostPath);
    ForgetListingsFrom(to.hostPath);
  }
  return dosOk;
}

}  // namespace dos
