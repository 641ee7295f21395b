// Error codes of the DOS layer: DOS's own where one fits, the classic runtime
// I/O codes for short reads and writes, otherwise the host errno.
#pragma once

namespace dos {

enum : int {
  dosOk = 0,
  dosInvalidFunction = 1,
  dosFileNotFound = 2,
  dosPathNotFound = 3,
  dosTooManyOpenFiles = 4,
  dosAccessDenied = 5,
  dosInvalidHandle = 6,
  dosNotEnoughMemory = 8,
  dosInvalidEnvironment = 10,
  dosInvalidFormat = 11,
  dosInvalidDrive = 15,
  dosNotSameDevice = 17,
  dosNoMoreFiles = 18,
  dosDriveNotReady = 21,
  dosSharingViolation = 32,  // another program holds the file
  dosLockViolation = 33,     // another program holds a lock on the file
  dosDiskReadError = 100,   // a read delivered fewer bytes than asked
  dosDiskWriteError = 101,  // a write stored fewer bytes than asked (disk full)
};

}  // namespace dos

namespace dos {

// DOS code for a host errno. ENOENT is "file not found" unless the caller
// knows a directory of the path is missing.
int DosErrorFromErrno(int hostErrno, bool directoryMissing = false);

}  // namespace dos
