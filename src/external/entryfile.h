// The file of a catalogue entry. An entry that names its host path (the
// HOSTPATH of an extended catalogue) is that file on the entry's drive;
// any other is DIR and NAME. A host path from the table is outside input
// (the table may come from anywhere), so it names a file only while it
// stays under the drive's root.
#pragma once
#include <string>
#include <string_view>

#include "external/picture.h"

struct TEntryFile {
  // The DOS path the program uses the file by; empty when the host path
  // cannot name a file under the drive's root or its directories are not
  // there: the file is missing.
  std::string path;
  // The file as messages name it: the DOS path, or for a host path the
  // drive and the host path as the catalogue holds it.
  std::string shown;
};

// Whether a decoded host path may name a file below a drive's root: names
// between single "/", none empty, "." or "..", no NUL, no "/" at either end.
bool IsPathBelowRoot(std::string_view hostPath);

// The file of an entry with a known place (see PicturePlaceOf) and the
// HOSTPATH text of its record (CP437 catalogue text, trailing blanks
// allowed; empty in a classic catalogue). The drive is the one the place's
// path names, or currentDrive. Looks at the drive's directories (links that
// lead off the drive count as no file), so it is asked once the medium is
// there.
TEntryFile EntryFileOf(const TPicturePlace& place, std::string_view hostPathText, char currentDrive);

// The length the catalogue names for the size question: BYTES where it is a
// number above 0, SIZE otherwise.
std::string CataloguedLength(std::string_view size, std::string_view bytes);
