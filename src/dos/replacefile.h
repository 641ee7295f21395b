// Putting a fully written file in the place of another without ever losing
// the old one: the new file is flushed to the disk and renamed over the old
// name in one step, so a crash or a power cut leaves either the old or the
// new file under that name, never none and never half of one.
#pragma once
#include <string>

namespace dos {

class TBlockFile;

// Replaces the file toDosPath (which need not exist) by the file fromDosPath.
// The new file is synced, renamed over the old name and the directory synced.
// A toDosPath that is a symbolic link is replaced where the link points; the
// link stays. When the two lie on different file systems, the new file is
// first copied beside the old one under a temporary name (made exclusively,
// never through a link) and synced; the source file is removed once the copy
// has taken the old name. Only a regular file the replace knows is renamed:
// the temporary copy only while it is still the file made for it. A file the
// process may not write is not replaced (DOS deletes no read-only file):
// dosAccessDenied; nor is a file by itself.
// held, when given, is this program's open and locked handle of the source:
// the source is renamed only while its name still holds that very file, and
// a copy across file systems is locked before it takes the old name and is
// then held instead. So the old name is never free of the lock.
// On any failure the old file is untouched and the source file kept.
// 0 or an error code of dos/errors.h.
int ReplaceFile(const std::string& fromDosPath, const std::string& toDosPath, TBlockFile* held = nullptr);

// Same, on host paths.
int ReplaceHostFile(const std::string& fromHostPath, const std::string& toHostPath,
                    TBlockFile* held = nullptr);

}  // namespace dos
