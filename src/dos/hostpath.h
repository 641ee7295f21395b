// Host paths handed to other programs, and whether two DOS paths name one
// file. Both leave the host untouched.
#pragma once
#include <string>

namespace dos {

// The host path a child program gets for a DOS path: resolved through the
// drive map (aliases and case included) while its directories exist; else
// the drive's root with the names below it as written; for an absent drive,
// an empty slot or a malformed path, the DOS path's own text. Host encoding.
std::string HostPathForProgram(const std::string& dosPath);

// Whether both DOS paths name one existing file: the same file on the host,
// also through a link, a hard link or another spelling.
bool IsSameFile(const std::string& dosPathA, const std::string& dosPathB);

}  // namespace dos
