// Files under their own host names, for a copy that keeps the name its
// picture has on the medium: the host name behind a DOS path, and the DOS
// path a host name has (or, once created, will have) in a directory. The
// file itself is created by TBlockFile::CreateNamed (dos/blockfile.h).
#pragma once
#include <string>

namespace dos {

// A host name that names one entry of a directory: not empty, no "/" or
// NUL, not "." or "..".
bool IsPlainHostName(const std::string& hostName);

// The host name of the existing entry a DOS path names. 0, dosFileNotFound,
// dosPathNotFound.
int HostNameOf(const std::string& dosPath, std::string& hostName);

// The DOS path of hostName in the directory dosDir ("A:", "C:\BILDER\",
// "BILDER"): under the name it is presented as, now or once it is there
// beside the directory's other names. 0; dosPathNotFound when the directory
// is missing or the name is no plain host name or can get no DOS name.
int DosPathOfHostName(const std::string& dosDir, const std::string& hostName, std::string& dosPath);

}  // namespace dos
