// Drive letters on the host: GRDEX_DRIVES holds "L=DIR" pairs separated by
// ";" (letters case-insensitive, DIR absolute). C is "/" unless given. A DIR
// ending in "/*" is a slot for removable media: the drive's root is the one
// directory found there at the moment of use (the first by name). Without
// GRDEX_DRIVES, A is "/media/$USER/*" when that directory exists.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace dos {

struct TDriveSpec {
  bool present = false;
  bool slot = false;     // DIR ended in "/*"; dir is the slot's parent
  std::string dir;       // absolute host directory, no trailing "/" (except "/")
};

class TDriveMap {
 public:
  // Parses a GRDEX_DRIVES value; null means the variable is unset, and then
  // mediaUserDir (normally /media/$USER), when it is a directory, becomes
  // slot A. Pairs that cannot be read are passed over, and of a letter
  // given twice the last pair counts (the program refuses such values at
  // start, see UnreadableDrivePair and DriveLetterGivenTwice).
  static TDriveMap Parse(const char* value, const std::string& mediaUserDir);
  // The map of this process's environment.
  static TDriveMap FromEnvironment();

  const TDriveSpec& Drive(char letter) const;  // absent for non-letters
  bool Has(char letter) const { return Drive(letter).present; }
  void Set(char letter, const std::string& dir);  // "DIR" or "DIR/*"
  std::string Letters() const;                    // present letters, "AC..."

 private:
  std::array<TDriveSpec, 26> drives_{};
};

// The first ";"-separated part of a GRDEX_DRIVES value that is no L=DIR pair
// (a letter, "=", an absolute directory), blanks around it removed; none when
// every part can be read or value is null. Empty parts (";;", a trailing ";")
// are allowed.
std::optional<std::string> UnreadableDrivePair(const char* value);

// The first letter (upper case) that two readable pairs of a GRDEX_DRIVES
// value give, in either case ("A=/mnt/a;a=/mnt/b"); none when each letter
// comes once or value is null. The program refuses such a value at start:
// one of the two directories would be passed over without a word.
std::optional<char> DriveLetterGivenTwice(const char* value);

// The drive map in use, configured from the environment at first use.
const TDriveMap& Drives();

// Replaces the drive map and starts the DOS state afresh, as at program start:
// current drive and directory from the host working directory, other drives at
// their roots, caches dropped. For tests and for the program's start-up.
void ConfigureDrives(const TDriveMap& map);
void ConfigureDrives(const std::string& grdexDrives);  // a GRDEX_DRIVES value
void ConfigureDrivesFromEnvironment();

// Host directory that is the drive's root now (a slot resolved to what is
// mounted). 0; dosPathNotFound for an absent drive or an empty slot.
int DriveRoot(char letter, std::string& hostRoot);

// For a slot drive, the name of the mounted directory (empty otherwise).
std::string SlotMediumName(char letter);

bool DriveExists(char letter);

}  // namespace dos
