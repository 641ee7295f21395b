// DOS paths: "[L:][\]name\name...", "\" and "/" both separate, "." and ".."
// work, relative paths start at the drive's current directory. The layer
// writes "\" and upper case.
#pragma once
#include <cstdint>
#include <string>

namespace dos {

// Full DOS path with drive, "." and ".." applied, upper case ("c:bilder\.."
// with current directory C:\FOTOS gives "C:\FOTOS"). No host access beyond
// the current directory. 0 or dosPathNotFound (malformed path, too many "..",
// absent drive).
int ExpandPath(const std::string& dosPath, std::string& fullPath);

// As ExpandPath, but never fails: a path that cannot be expanded comes back
// upper-cased as given. For dialogs that show what the user typed.
std::string FExpand(const std::string& dosPath);

// Host path of a DOS path: existing components by their host names, a missing
// last component under its DOS name as given. 0; dosPathNotFound when a
// directory of the path is missing.
int HostPathOf(const std::string& dosPath, std::string& hostPath);

// DOS path (presented names) of an existing host path below a drive's root;
// the drive with the longest matching root wins. 0, dosPathNotFound.
int DosPathOfHost(const std::string& hostPath, std::string& dosPath);

// Whether a host path names an existing entry (links followed), on a drive
// or not.
bool HostPathExists(const std::string& hostPath);
// Whether it names a regular file (links followed), on a drive or not.
bool HostPathIsRegularFile(const std::string& hostPath);

// The length of the regular file at the DOS path (links on the drive
// followed), with one stat of the file: its directory's listing is checked
// as an open (once within an open TListingScope). False when there is none.
bool FileLengthOf(const std::string& dosPath, uint64_t& length);

// Whether an existing entry of that DOS path is a directory.
bool IsDirectory(const std::string& dosPath);

// Whether the DOS path names a regular file (links on the drive followed):
// not a directory, a dangling link or anything else.
bool IsRegularFile(const std::string& dosPath);

}  // namespace dos
