// The process-wide DOS state: the drive map and each drive's current
// directory. It models the operating system's own per-process state, so there
// is one instance; ConfigureDrives starts it afresh.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/textrules.h"

namespace dos {

struct TDosState {
  TDriveMap map;
  char current = 'C';
  std::array<std::vector<std::string>, 26> dirs;  // presented names from the root
  std::array<std::string, 26> medium;             // a slot's medium when dirs was set
};

TDosState& DosState();  // configured from the environment at first use

// A drive's current directory; a slot drive whose medium changed is back at
// its root.
const std::vector<std::string>& CurrentDirParts(char letter);

// Root of one mapped drive (a slot resolved to its first directory).
int SpecRoot(const TDriveSpec& mapping, std::string& hostRoot, std::string* medium = nullptr);

// Drive and presented components of an existing host path below one of the
// map's roots (longest root wins). 0 or dosPathNotFound.
int LocateHostPath(const TDriveMap& map, const std::string& hostPath, char& drive,
                   std::vector<std::string>& parts);

inline int DriveIndex(char letter) {
  return IsAsciiLetter(letter) ? UpperAsciiChar(letter) - 'A' : -1;
}

}  // namespace dos
