// A file system that keeps no locks, for the tests of the lock file: the
// process that asks (and every program it starts) has its lock calls
// refused as such a file system refuses them, by a seccomp filter on the
// system calls; the program itself knows nothing of it. Irreversible: ask
// in a child process only (testsupport::RunInChild).
#pragma once

namespace testsupport {

// What the file system refuses besides locks.
enum class TLocklessKind {
  NoLocks,             // fcntl's lock calls: ENOLCK
  NoSwaps,             // ... and renameat2 with flags: EINVAL (an older network file system)
  NoSwapsNoHardLinks,  // ... and hard links: EPERM (many user-space file systems)
};

// False where the kernel or the architecture offers no such filter.
bool RefuseFileLocks(TLocklessKind kind = TLocklessKind::NoLocks);

}  // namespace testsupport
