// Volume labels. The label of a drive is, in this order: the first line of a
// file ".volume-label" in its root; the label of the file system mounted
// there (/dev/disk/by-label); for a media slot, the mounted directory's name.
// Upper case, at most 11 characters, CP437.
#pragma once
#include <string>

namespace dos {

// The drive's label, empty when it has none or the drive is absent or empty.
std::string GetVolumeLabelOf(char letter);

// The label as a directory search presents it: more than 8 characters are
// split like a file name ("URLAUB92001" gives "URLAUB92.001").
std::string VolumeEntryName(const std::string& label);

// Where file-system labels are looked up; tests point these elsewhere.
struct TLabelSources {
  std::string byLabelDir = "/dev/disk/by-label";
  std::string mountInfo = "/proc/self/mountinfo";
};

// Label of a host root from the sources above; slotName is the slot's medium
// name (empty when the drive is no slot).
std::string VolumeLabelOfRoot(const std::string& hostRoot, const std::string& slotName,
                              const TLabelSources& sources = {});

}  // namespace dos
