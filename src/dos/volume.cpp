/*
 * Finds a drive's volume label by trying its sources in turn and taking the first that is not
 * empty. GetVolumeLabelOf turns the letter into a host root, and VolumeLabelOfRoot asks LabelFile,
 * then FileSystemLabel, then falls back on the slot's name. FileSystemLabel matches the mount at
 * the root with the links in the by-label directory. Text from each source passes through
 * LabelFromHost, so the results have one form. Nothing is kept between calls; the sources are read
 * anew each time.
 */
#include "dos/volume.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dos/blockfile.h"
#include "dos/cp437.h"
#include "dos/drives.h"
#include "dos/dospath.h"
#include "dos/linkbounds.h"
#include "dos/resolve.h"
#include "dos/textrules.h"

namespace dos {
namespace {

constexpr size_t kMaxLabel = 11;
constexpr size_t kLabelFileBytes = 256;

// Host text as a label: CP437, upper case, blanks at both ends dropped,
// at most 11 characters.
std::string LabelFromHost(const std::string& text) {
  // Converted to CP437 first, so that the limit below counts characters of one byte and not UTF-8
  // bytes.
  std::string label(WithoutBlanksAround(UpperAscii(Cp437FromUtf8(text))));
  if (label.size() > kMaxLabel) label.resize(kMaxLabel);
  // The cut can leave a blank at the end: "ABCDEFGHIJ KL" is cut to "ABCDEFGHIJ " and ends as
  // "ABCDEFGHIJ".
  label.resize(WithoutTrailingBlanks(label).size());
  return label;
}

// Only the first bytes count: a label file that is a FIFO, a device or
// endless is never waited for nor read on.
std::string LabelFile(const std::string& root) {
  const std::string path = JoinHostPath(root, ".volume-label");
  // Only a label the medium holds itself: a link off it is no label file.
  if (!StaysUnderRoot(path, root)) return {};
  TBlockFile file;
  if (file.OpenHost(path, OpenMode::ReadOnly) != 0) return {};
  char bytes[kLabelFileBytes];
  size_t got = 0;
  if (file.ReadSomeAt(0, bytes, sizeof bytes, got) != 0) return {};
  std::string line(bytes, got);
  // Without a line end find_first_of gives npos, and min keeps all the bytes read.
  line.resize(std::min(line.find_first_of("\r\n"), line.size()));
  return LabelFromHost(line);
}

// Octal escapes of mountinfo ("\040" for a blank).
std::string UnescapeMountField(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      int value = 0;
      bool octal = true;
      for (size_t k = 1; k <= 3; ++k) {
        char d = field[i + k];
        if (d < '0' || d > '7') octal = false;
        value = value * 8 + (d - '0');
      }
      // "\040" gives 4 * 8 = 32, a blank. The 3 added here and the loop's own step pass all four
      // characters; anything else after a backslash is copied as it stands.
      if (octal) {
        out += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

// udev writes unsafe bytes of a label as "\xNN".
std::string UnescapeUdevName(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
      char hex[3] = {name[i + 2], name[i + 3], 0};
      char* end = nullptr;
      long value = std::strtol(hex, &end, 16);
      // strtol has to use up both characters: "\x20" becomes a blank, while "\x2G" stops after the
      // 2 and stays as written.
      if (end == hex + 2) {
        out += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    out += name[i];
  }
  return out;
}

// What mountinfo says of one mount. found stays false when no line fits or the file cannot be
// read.
struct TMountSource {
  std::string source;
  dev_t device = 0;
  bool found = false;
};

// The file system mounted exactly at mountPoint (the last mount wins).
TMountSource MountAt(const std::string& mountInfo, const std::string& mountPoint) {
  TMountSource result;
  std::ifstream file(mountInfo);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string id, parent, numbers, fsRoot, point;
    if (!(fields >> id >> parent >> numbers >> fsRoot >> point)) continue;
    if (UnescapeMountField(point) != mountPoint) continue;
    std::string field;
    // A varying number of optional fields stands before the "-", so the type and source are found
    // by that mark and not by position.
    while (fields >> field && field != "-") {
    }
    std::string fsType, source;
    if (!(fields >> fsType >> source)) continue;
    unsigned major = 0, minor = 0;
    if (std::sscanf(numbers.c_str(), "%u:%u", &major, &minor) != 2) continue;
    result.source = UnescapeMountField(source);
    result.device = makedev(major, minor);
    // No break here: a later mount on the same point covers the earlier one and overwrites the
    // result.
    result.found = true;
  }
  return result;
}

std::string FileSystemLabel(const std::string& root, const TLabelSources& sources) {
  std::string real = RealHostPath(root);
  if (real.empty()) return {};
  TMountSource mount = MountAt(sources.mountInfo, real);
  // A root that is merely a directory inside a file system has no mount of its own and gets no
  // label here.
  if (!mount.found) return {};
  // A source such as "tmpfs" is no path; only the device numbers can match then.
  std::string sourceReal = mount.source.empty() || mount.source[0] != '/' ? std::string()
                                                                          : RealHostPath(mount.source);
  DIR* dir = opendir(sources.byLabelDir.c_str());
  if (!dir) return {};
  std::string label;
  while (dirent* item = readdir(dir)) {
    if (item->d_name[0] == '.') continue;
    std::string link = JoinHostPath(sources.byLabelDir, item->d_name);
    struct stat info {};
    // stat follows the link, so st_rdev is the number of the block device it leads to.
    bool sameDevice = stat(link.c_str(), &info) == 0 && S_ISBLK(info.st_mode) &&
                      info.st_rdev == mount.device;
    // Either match will do. The path helps with file systems such as btrfs, whose number in
    // mountinfo is not that of the block device.
    if (sameDevice || (!sourceReal.empty() && RealHostPath(link) == sourceReal)) {
      label = UnescapeUdevName(item->d_name);
      break;
    }
  }
  closedir(dir);
  return LabelFromHost(label);
}

}  // namespace

// Each source is judged after trimming, so a label file whose first line is empty or blank passes
// the question on to the next source.
std::string VolumeLabelOfRoot(const std::string& hostRoot, const std::string& slotName,
                              const TLabelSources& sources) {
  if (std::string label = LabelFile(hostRoot); !label.empty()) return label;
  if (std::string label = FileSystemLabel(hostRoot, sources); !label.empty()) return label;
  return LabelFromHost(slotName);
}

std::string GetVolumeLabelOf(char letter) {
  std::string root;
  if (DriveRoot(letter, root) != 0) return {};
  return VolumeLabelOfRoot(root, SlotMediumName(letter));
}

// Nine characters are the first to need the dot: "ABCDEFGHI" gives "ABCDEFGH.I". Anything past the
// eleventh is dropped.
std::string VolumeEntryName(const std::string& label) {
  if (label.size() <= 8) return label;
  return label.substr(0, 8) + "." + label.substr(8, 3);
}

}  // namespace dos
