// Putting a fully written file in the place of another without ever losing
// the old one: the new file is flushed to the disk and renamed over the old
// name in one step, so a crash or a power cut leaves either the old or the
// new file under that name, never none and never half of one.
#pragma once
#include <string>

namespace dos {

// Replaces the file toDosPath (which need not exist) by the file fromDosPath.
// The new file is synced, renamed over the old name and the directory synced.
// When the two lie on different file systems, the new file is first copied
// beside the old one under a temporary name and synced; the source file is
// removed once the copy has taken the old name. A file the process may not
// write is not replaced (DOS deletes no read-only file): dosAccessDenied.
// On any failure the old file is untouched and the source file kept.
// 0 or an error code of dos/errors.h.
int ReplaceFile(const std::string& fromDosPath, const std::string& toDosPath);

// Same, on host paths.
int ReplaceHostFile(const std::string& fromHostPath, const std::string& toHostPath);

}  // namespace dos
