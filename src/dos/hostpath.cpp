/*
 * Finds host paths for other programs and compares files by host identity. HostPathForProgram
 * tries three steps, from the resolved path through the path as written to the bare text, so it
 * always returns something to pass on.
 */
#include "dos/hostpath.h"

#include <sys/stat.h>

#include <vector>

#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/resolve.h"
#include "dos/state.h"

namespace dos {
namespace {

// The drive's root with the normalised components as written below it, or
// false when the path cannot be placed on a drive root.
bool HostPathAsWritten(const std::string& dosPath, std::string& hostPath) {
  TDosPath parsed;
  if (ParseDosPath(dosPath, parsed) != dosOk) return false;
  const char drive = parsed.drive ? parsed.drive : DosState().current;
  if (!DriveExists(drive)) return false;
  std::vector<TPathPart> parts;
  // Relative paths start from the drive's own current directory, which need not be on the current
  // drive.
  if (NormaliseDosPath(parsed, CurrentDirParts(drive), parts) != dosOk) return false;
  if (DriveRoot(drive, hostPath) != dosOk) return false;
  for (const TPathPart& part : parts) hostPath = JoinHostPath(hostPath, Utf8FromCp437(part.given));
  return true;
}

bool Identity(const std::string& dosPath, struct stat& info) {
  TResolvedPath resolved;
  if (ResolvePath(dosPath, resolved) != dosOk || !resolved.exists) return false;
  return ::stat(resolved.hostPath.c_str(), &info) == 0;
}

}  // namespace

std::string HostPathForProgram(const std::string& dosPath) {
  TResolvedPath resolved;
  // The exists flag is not consulted, so a file yet to be created can get its path here too.
  if (ResolvePath(dosPath, resolved) == dosOk) return resolved.hostPath;
  std::string hostPath;
  if (HostPathAsWritten(dosPath, hostPath)) return hostPath;
  return Utf8FromCp437(dosPath);
}

bool IsSameFile(const std::string& dosPathA, const std::string& dosPathB) {
  struct stat a {}, b {};
  if (!Identity(dosPathA, a) || !Identity(dosPathB, b)) return false;
  // Inode numbers are unique only within one file system, so the device must agree as well.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace dos
