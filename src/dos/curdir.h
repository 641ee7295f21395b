// Current drive and current directory per drive, kept in step with the host
// working directory: the current drive's current directory is always the
// host's working directory, so bare and relative names agree in both worlds.
#pragma once
#include <string>

namespace dos {

// The current drive letter, upper case ('C').
char CurrentDrive();

// Makes a drive current; the host working directory moves to its current
// directory (its root when that is gone). 0, dosInvalidDrive for an absent
// drive, dosPathNotFound when neither can be entered (empty slot).
int SetCurrentDrive(char letter);

// Current directory of a drive as a full DOS path ("C:\", "C:\BILDER");
// letter 0 means the current drive. 0 or dosInvalidDrive.
int GetCurrentDir(char letter, std::string& dosDir);
std::string GetCurrentDir();  // of the current drive

// Changes directory. A path with a drive letter also makes that drive current
// (as the classic runtime's ChDir does). 0, dosPathNotFound.
int ChDir(const std::string& dosPath);

}  // namespace dos
