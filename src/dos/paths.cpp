/*
 * Translates between DOS paths and host paths and tells what a path names. ExpandPath works on the
 * text with the current drive and directory, without asking whether the entry exists. The
 * functions that need the host entry go through ResolvePath, and DosPathOfHost goes the other way
 * over the drive table. The translations that return an error code clear their output first, so it
 * is empty after a failure and must not be the same string as the input.
 */
#include "dos/paths.h"

#include <sys/stat.h>

#include "dos/curdir.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/resolve.h"
#include "dos/state.h"

namespace dos {

int ExpandPath(const std::string& dosPath, std::string& fullPath) {
  fullPath.clear();
  TDosPath parsed;
  if (ParseDosPath(dosPath, parsed) != dosOk) return dosPathNotFound;
  char drive = parsed.drive ? parsed.drive : CurrentDrive();
  if (!DriveExists(drive)) return dosPathNotFound;
  std::vector<TPathPart> parts;
  // The current directory is taken from the path's own drive, so "D:X" starts from D's directory
  // even while C is current.
  if (NormaliseDosPath(parsed, CurrentDirParts(drive), parts) != dosOk) return dosPathNotFound;
  std::vector<std::string> names;
  names.reserve(parts.size());
  for (TPathPart& part : parts) names.push_back(std::move(part.upper));
  fullPath = JoinDosPath(drive, names);
  // A directory written with its separator keeps it ("C:\BILDER\").
  if (parsed.trailingSeparator && !names.empty()) fullPath += '\\';
  return dosOk;
}

std::string FExpand(const std::string& dosPath) {
  std::string full;
  if (ExpandPath(dosPath, full) != dosOk) return UpperAscii(WithDosSeparators(dosPath));
  return full;
}

int HostPathOf(const std::string& dosPath, std::string& hostPath) {
  hostPath.clear();
  TResolvedPath resolved;
  if (int error = ResolvePath(dosPath, resolved)) return error;
  hostPath = resolved.hostPath;
  return dosOk;
}

int DosPathOfHost(const std::string& hostPath, std::string& dosPath) {
  dosPath.clear();
  char drive = 0;
  std::vector<std::string> parts;
  if (int error = LocateHostPath(Drives(), hostPath, drive, parts)) return error;
  dosPath = JoinDosPath(drive, parts);
  return dosOk;
}

bool HostPathExists(const std::string& hostPath) {
  struct stat info {};
  // Any stat failure counts as absent, including a directory that may not be searched.
  return ::stat(hostPath.c_str(), &info) == 0;
}

bool HostPathIsRegularFile(const std::string& hostPath) {
  struct stat info {};
  return ::stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileLengthOf(const std::string& dosPath, uint64_t& length) {
  TResolvedPath resolved;
  struct stat info {};
  // The order matters: hostPath is used only once resolved, and st_mode only after stat has filled
  // info. On false, length keeps its old value.
  if (ResolvePath(dosPath, resolved, TPathCheck::LastDir) != dosOk || !resolved.exists ||
      resolved.isDirectory || ::stat(resolved.hostPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return false;
  length = static_cast<uint64_t>(info.st_size);
  return true;
}

bool IsDirectory(const std::string& dosPath) {
  TResolvedPath resolved;
  return ResolvePath(dosPath, resolved) == dosOk && resolved.exists && resolved.isDirectory;
}

bool IsRegularFile(const std::string& dosPath) {
  TResolvedPath resolved;
  struct stat info {};
  // Not being a directory is not enough, since a FIFO or device would pass too; stat settles it.
  return ResolvePath(dosPath, resolved) == dosOk && resolved.exists && !resolved.isDirectory &&
         ::stat(resolved.hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace dos
