/*
 * Moves the host's working directory and the DOS state together. Paths go through ResolvePath,
 * then chdir, and the state is written after chdir has succeeded, so a failed change leaves the
 * current drive as it was.
 */
#include "dos/curdir.h"

#include <unistd.h>

#include <cerrno>

#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/resolve.h"
#include "dos/state.h"

namespace dos {

char CurrentDrive() { return DosState().current; }

int SetCurrentDrive(char letter) {
  int index = DriveIndex(letter);
  if (index < 0 || !DriveExists(letter)) return dosInvalidDrive;
  char drive = static_cast<char>('A' + index);
  TDosState& state = DosState();
  TResolvedPath resolved;
  if (ResolvePath(JoinDosPath(drive, CurrentDirParts(drive)), resolved) != dosOk ||
      !resolved.isDirectory || chdir(resolved.hostPath.c_str()) != 0) {
    // The remembered directory may be gone or no longer a directory; the drive's root is tried
    // next, and the remembered parts are cleared once it is entered.
    if (ResolvePath(std::string(1, drive) + ":\\", resolved) != dosOk ||
        chdir(resolved.hostPath.c_str()) != 0)
      return dosPathNotFound;
    state.dirs[index].clear();
  }
  state.current = drive;
  return dosOk;
}

int GetCurrentDir(char letter, std::string& dosDir) {
  // Cleared first, so an error leaves an empty string rather than an old path.
  dosDir.clear();
  if (letter == 0) letter = CurrentDrive();
  int index = DriveIndex(letter);
  if (index < 0 || !DriveExists(letter)) return dosInvalidDrive;
  char drive = static_cast<char>('A' + index);
  dosDir = JoinDosPath(drive, CurrentDirParts(drive));
  return dosOk;
}

std::string GetCurrentDir() {
  std::string dir;
  GetCurrentDir(0, dir);
  return dir;
}

int ChDir(const std::string& dosPath) {
  TResolvedPath resolved;
  if (int error = ResolvePath(dosPath, resolved)) return error;
  if (!resolved.exists || !resolved.isDirectory) return dosPathNotFound;
  // ENOENT here means the directory vanished between ResolvePath and chdir.
  if (chdir(resolved.hostPath.c_str()) != 0)
    return errno == ENOENT ? dosPathNotFound : DosErrorFromErrno(errno);
  TDosState& state = DosState();
  state.current = resolved.drive;
  state.dirs[DriveIndex(resolved.drive)] = resolved.dosParts;
  return dosOk;
}

}  // namespace dos
