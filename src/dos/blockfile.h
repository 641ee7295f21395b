// Block files: a host file opened through a DOS path, read and written at byte
// positions. The object owns the descriptor; every call returns 0 or an error
// code of dos/errors.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "dos/lockfile.h"

namespace dos {

enum class OpenMode { ReadOnly, ReadWrite };

class TBlockFile;

// Whether the file a writer has just opened under a name is one it must
// leave alone (the open catalogue, a file it reads), judged by the open
// descriptor: IsSameFile for a file held open, IsSameFileAs for one known
// by its name.
using TKeptFiles = std::function<bool(const TBlockFile& opened)>;

class TBlockFile {
 public:
  TBlockFile() = default;
  ~TBlockFile();
  TBlockFile(TBlockFile&& other) noexcept;
  TBlockFile& operator=(TBlockFile&& other) noexcept;
  TBlockFile(const TBlockFile&) = delete;
  TBlockFile& operator=(const TBlockFile&) = delete;

  // Opens an existing file given by a DOS path (drive letters, \ or /,
  // 8.3 names resolved case-insensitively). Only a regular file is opened,
  // and never with a wait (see OpenRegularHostFile). hostPath, when given,
  // receives the host path of the file opened (its own name, not an alias).
  int Open(const std::string& dosPath, OpenMode mode, std::string* hostPath = nullptr);
  // Creates the file, or truncates an existing one, for reading and writing.
  // A name that is a symbolic link is refused (dosAccessDenied): a writer
  // never writes through a link it did not make, wherever the link points.
  // kept, when given, is asked about the file opened under the name before
  // a byte of it is emptied: a file it names is closed again untouched
  // (dosAccessDenied). So whatever the name holds at the moment of the
  // open, also a link swapped in after any earlier look, is what is judged.
  int Create(const std::string& dosPath, const TKeptFiles& kept = {});
  // Same, but takes the exclusive lock (see Lock) before an existing file is
  // emptied: a file that another open holds locked is left as it was
  // (dosLockViolation). The lock is held until the file is closed.
  int CreateLocked(const std::string& dosPath, const TKeptFiles& kept = {});
  // Creates a file that did not exist a moment before: whatever stands under
  // the name (a file, a link, a FIFO; never a directory) is removed first,
  // the link itself and never its target, then the file is made exclusively,
  // without following a link. For work files with a fixed name.
  int CreateFresh(const std::string& dosPath, const TKeptFiles& kept = {});
  // Same, on a host path (tests, benchmarks and work files of the layer).
  int OpenHost(const std::string& hostPath, OpenMode mode);
  int CreateHost(const std::string& hostPath, const TKeptFiles& kept = {});
  // Creates or truncates the file hostName (a plain name, see dos/hostname.h)
  // in the existing directory dosDir, whatever DOS name it gets there; a
  // link under that name is refused as by Create.
  int CreateNamed(const std::string& dosDir, const std::string& hostName, const TKeptFiles& kept = {});

  int Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Takes an open-file-description lock on the whole file, held until the
  // file is closed: exclusive when the file is open for writing, shared when
  // only for reading (which still keeps every writer out). 0; dosLockViolation
  // when another open of the file (in this or another program) holds a lock
  // that conflicts. Where the file system keeps no locks, the lock file
  // beside the file (dos/lockfile.h) does their work for a file open for
  // writing, until the file is closed; a live lock file of another program
  // counts as its lock wherever the lock call works too.
  int Lock();
  // Whether both handles have one file open (same device and inode); false
  // when either is closed.
  bool IsSameFile(const TBlockFile& other) const;
  // For a file that has taken other's place under its name (a packed
  // table): the lock file other made beside that name is this handle's now,
  // and its own goes.
  void TakeLockFileOf(TBlockFile& other) { lockFile_ = std::move(other.lockFile_); }
  // Whether the DOS path names the very file this handle has open (same
  // device and inode, links followed); false when it names none.
  bool IsSameFileAs(const std::string& dosPath) const;
  // The same for a host path (on a drive or not).
  bool IsSameFileAsHost(const std::string& hostPath) const;
  // Device and inode of the open file; false when not open.
  bool Identity(uint64_t& device, uint64_t& inode) const;
  bool IsReadOnly() const { return readOnly_; }
  // Takes over a descriptor of a regular file open for reading and writing
  // (a work file the layer made itself); an open file is closed first.
  void Adopt(int fd);

  // Exactly n bytes at offset; a short read is dosDiskReadError.
  int ReadAt(uint64_t offset, void* buffer, size_t n);
  // Up to n bytes at offset; got receives the count (0 at end of file).
  int ReadSomeAt(uint64_t offset, void* buffer, size_t n, size_t& got);
  // Exactly n bytes at offset; a short write is dosDiskWriteError.
  int WriteAt(uint64_t offset, const void* buffer, size_t n);
  // Exactly n bytes at offset, all within the file's first kHeadBytes and
  // within the file as it is: through a mapping of that page, made at the
  // first call, so that a small field written again and again (a table's
  // record count) costs no system call. The bytes are in the host's file
  // cache at once, as a write's are, and stay there when the program is
  // killed; a sync takes them to the disk with the rest. Where the file
  // system maps no files for writing, WriteAt does it.
  static constexpr size_t kHeadBytes = 4096;
  int WriteHeadAt(uint64_t offset, const void* buffer, size_t n);
  // Sets room aside on the disk for the file to grow to length bytes, its
  // length unchanged: the writes up to there then need not find room block
  // by block. Only a hint; where the host cannot, nothing happens.
  void Reserve(uint64_t length);
  // Waits until the file's data is on the disk.
  int Sync();
  // Cuts the file to length bytes; room set aside beyond them goes too.
  int Truncate(uint64_t length);
  // Length in bytes now (asks the host), or -1 with error set.
  int Size(uint64_t& size);
  // Length in bytes when the file was opened (0 for a created one): known
  // without asking the host again, for a reader that takes the file as it
  // was when opened.
  uint64_t LengthAtOpen() const { return lengthAtOpen_; }
  // The open file's modification time in host seconds (for one opened for
  // reading, as the open saw it); 0 when not open or the host does not say.
  int64_t ModifiedSeconds() const;

 private:
  // What a create does with a file that stands under the name already.
  enum class TCreation : uint8_t {
    Emptied,  // emptied (Create, CreateHost, CreateNamed)
    Locked,   // locked, then emptied (CreateLocked)
    Fresh,    // removed, and the file made exclusively (CreateFresh)
  };
  int CreateDos(const std::string& dosPath, TCreation how, const TKeptFiles& kept);
  int CreateAt(const std::string& hostPath, TCreation how, const TKeptFiles& kept);
  int OpenHostEntry(const std::string& hostPath, OpenMode mode, bool listedRegular);

  // Lets go of the mapping of the file's first page, if any.
  void UnmapHead();

  int fd_ = -1;
  bool readOnly_ = false;
  uint64_t lengthAtOpen_ = 0;
  int64_t modifiedAtOpen_ = 0;  // for one opened for reading
  TLockFile lockFile_;
  void* head_ = nullptr;     // the mapped first page, while there is one
  bool headRefused_ = false;  // the file system would not map it
};

// Opens a host file for its data as every file of the layer is opened:
// without waiting (a FIFO or device cannot block the open), regular files
// only (anything else is dosAccessDenied, a dangling link dosFileNotFound),
// close-on-exec. flags: O_RDONLY or O_RDWR, with O_CREAT to create a missing
// file or truncate an existing one (never through a symbolic link: a link
// under the name is dosAccessDenied), and O_EXCL with it for a file that must
// not exist yet. 0 or an error code; fd is -1 on failure.
// length, when given, receives the file's length once opened (0 when it was
// truncated). listedRegular: the directory's listing showed the entry as a
// regular file, so an open for reading only need not look at the path before
// opening it (see the definition).
int OpenRegularHostFile(const std::string& hostPath, int flags, int& fd, uint64_t* length = nullptr,
                        bool listedRegular = false);

// Deletes or renames a file given by DOS paths.
int DeleteFile(const std::string& dosPath);
int RenameFile(const std::string& fromDosPath, const std::string& toDosPath);

}  // namespace dos
