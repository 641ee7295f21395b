// The disk scan without the screen: its settings, the volume label of the
// scanned drive, and the depth-first search that collects the paths of GIF,
// PCX, BMP and TGA files, and of the photo types GRDEX_TYPES adds. ReadDisk
// (intake/) asks for the settings in the scan dialog (workspace/scandialog.h)
// and hands the paths to the found-files dialog; the command line's scan
// takes its settings from its arguments.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/pstring.h"
#include "pictures/picturetypes.h"

// The data record of TScanDialog, in the order of its controls.
#pragma pack(push, 1)
struct ScanSettings {
  dos::TPString<1> Drive;      // letter without colon
  dos::TPString<67> StartDir;  // "\", "\BILDER", "BILDER" ...
  uint16_t Subdirs = 0;       // 1: directories below StartDir too
};
#pragma pack(pop)

// Drive + ":" + StartDir, with a "\" appended unless it ends in one
// ("C" and "BILDER" give "C:BILDER\", relative to the drive's current directory).
std::string ScanStartPath(const ScanSettings& settings);

// The drive's label as its root's volume entry gives it, with the dot that
// splits labels of more than 8 characters taken out again; empty when the
// drive has none or cannot be searched.
std::string GetVolumeLabel(char drive);

// The label a scan with these settings offers as every entry's VOLUME: that
// of the drive's first letter, cut to 11 characters.
std::string ScanVolumeLabel(const ScanSettings& settings);

// Called with each directory whose search begins, before its entries are read.
using TScanProgress = std::function<void(const std::string& dir)>;

// Searches dir (a path ending in "\") for the pictures of types and returns
// the paths dir + name, sorted byte-wise as the found-files list holds them,
// each once: with the classic four, entries whose name contains ".GIF",
// ".PCX", ".BMP" or ".TGA"; photo types by the host name's extension. With
// subdirs, each directory is searched at once when the search meets it
// (depth first). Hidden files count, but with photo types host names that
// begin with "." are passed by (SkipsHiddenName); directories and the
// volume entry are never collected. Paths longer than 255 characters are neither searched
// nor collected. started, when given, is set to how the search of dir
// itself began: 0, dosNoMoreFiles for an empty directory, or the error of
// one that cannot be searched (no such drive or directory, no medium in the
// slot).
std::vector<std::string> SearchPictures(const std::string& dir, bool subdirs,
                                        const TScanProgress& onDirectory,
                                        const TPictureTypes& types = TPictureTypes(),
                                        int* started = nullptr);

// Whether the search passes a directory entry by its host name: with photo
// types, the names that begin with "." (".thumbnails", ".Trash-1000",
// "._IMG_0001.JPG": what cameras, phones and desktops keep beside the
// pictures); the classic scan passes none.
bool SkipsHiddenName(const TPictureTypes& types, std::string_view hostName);

// Whether a name as the directory search gives it (upper case) is one of the
// classic four's.
bool IsPictureName(const std::string& name);
