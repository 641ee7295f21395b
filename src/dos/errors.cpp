/*
 * Folds host errno values into the smaller set of DOS codes, many to one, so that callers can test
 * for a DOS condition whatever the host reported.
 */
#include "dos/errors.h"

#include <cerrno>

namespace dos {

int DosErrorFromErrno(int hostErrno, bool directoryMissing) {
  switch (hostErrno) {
    case 0: return dosOk;
    // ENOENT alone cannot tell which part of the path is absent, so the caller's flag picks 3 over
    // 2.
    case ENOENT: return directoryMissing ? dosPathNotFound : dosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return dosPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ETXTBSY: return dosAccessDenied;
    case ENOMEM: return dosNotEnoughMemory;
    case EMFILE:
    case ENFILE: return dosTooManyOpenFiles;
    case EBADF: return dosInvalidHandle;
    case E2BIG: return dosInvalidEnvironment;
    case ENOEXEC: return dosInvalidFormat;
    case EIO: return dosDiskReadError;
    case ENOSPC:
    case EDQUOT: return dosDiskWriteError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return dosDriveNotReady;
    default: return hostErrno;
  }
}

}  // namespace dos
