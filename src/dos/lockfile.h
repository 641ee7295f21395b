// The lock file beside a file, where the file system keeps no locks (some
// network and user-space file systems refuse the lock call): KAT.LCK beside
// KAT.DBF, the file's DOS name with the extension LCK, in the directory that
// holds the file itself (a link followed to it). It names the program that
// holds the file (dos/lockholder.h) and is removed when the file is closed.
//
// A lock file only ever comes into being whole and exclusively: it is
// written under a hidden name of its own and renamed to the lock file's name
// without replacing anything there (or linked there, where the file system
// cannot rename so). One whose program no longer runs on this host is stale
// and taken over: the one program that holds the claim on that very stale
// file (a lock file of its own, named after the stale one's text) checks it
// once more and puts a fresh lock file in its place, swapping the two where
// the file system can and checking that what it swapped out is the file it
// checked. So of any number of programs that find one stale file at once,
// exactly one goes on.
// A lock file of another host is never taken over; nor is a file under the
// name that is not of this program's making (it is left for the user).
#pragma once
#include <cstdint>
#include <string>

namespace dos {

class TLockFile {
 public:
  TLockFile() = default;
  ~TLockFile() { Release(); }
  TLockFile(TLockFile&& other) noexcept;
  // Lets go of its own lock file first.
  TLockFile& operator=(TLockFile&& other) noexcept;
  TLockFile(const TLockFile&) = delete;
  TLockFile& operator=(const TLockFile&) = delete;

  // Makes the lock file beside the open file fd, or takes over a stale one.
  // 0, also when this object holds it already; dosLockViolation when a
  // program that runs holds it (this program through another handle too),
  // or what stands under the name is no lock file of this program's; another
  // error code when none can be made (the directory may not be written, the
  // file itself has the extension LCK or no name).
  int Acquire(int fd);
  // Removes the lock file while its name still holds what it wrote. A child
  // process that inherited the object leaves it to its parent.
  void Release();
  bool Held() const { return !path_.empty(); }
  // Host path of the lock file held; empty when none.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string text_;   // what it wrote: this process's identity
  int64_t owner_ = 0;  // the process that made it
};

// For a program whose own lock call works (and a reader): dosLockViolation
// when a lock file of a program that runs (or of another host) stands beside
// the open file fd; 0 when none does, it is stale, or it is no lock file of
// this program's making.
int HonourLockFile(int fd);

// The host that the lock file beside the file of dosPath names, when it is
// another host's (for the message that says who holds the file); empty
// otherwise.
std::string LockFileHostOf(const std::string& dosPath);

// The host name of the lock file for a file of this host name: its DOS name
// with the extension LCK ("kat.dbf" and "KAT.DBF": "KAT.LCK"). Empty for a
// name whose own extension is LCK, or one without a DOS name.
std::string LockFileNameFor(const std::string& hostName);

}  // namespace dos
