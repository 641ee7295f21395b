// The start path and volume label of a scan, and the directory search that
// collects picture paths.
#include "pictures/scan.h"

#include <algorithm>
#include <vector>

#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/listing.h"
#include "entry/catalogschema.h"

namespace {

// Paths are strings of at most 255 characters: deeper or longer ones are left
// out rather than cut into a path that names something else.
constexpr size_t kMaxPathLength = 255;
constexpr size_t kVolumeLabelLength = CatalogFieldWidth(CatalogField::Volume);

}  // namespace

std::string ScanStartPath(const ScanSettings& settings) {
  // Typed by Linux hands too: "/" and "/SUB" are "\" and "\SUB".
  std::string path = settings.Drive.Str() + ":" + dos::WithDosSeparators(settings.StartDir.Str());
  if (path.back() != '\\') path += '\\';
  return path;
}

std::string GetVolumeLabel(char drive) {
  if (drive == 0) return {};
  dos::TSearchRec rec;
  if (dos::FindFirst(std::string(1, drive) + ":\\*.*", dos::faVolumeID, rec) != dos::dosOk)
    return {};
  std::string label = rec.Name;
  if (size_t dot = label.find('.'); dot != std::string::npos) label.erase(dot, 1);
  return label;
}

std::string ScanVolumeLabel(const ScanSettings& settings) {
  const std::string drive = settings.Drive.Str();
  std::string label = GetVolumeLabel(drive.empty() ? '\0' : drive[0]);
  if (label.size() > kVolumeLabelLength) label.resize(kVolumeLabelLength);
  return label;
}

bool IsPictureName(const std::string& name) { return CollectsPicture(TPictureTypes(), name, {}); }

bool SkipsHiddenName(const TPictureTypes& types, std::string_view hostName) {
  return types.HasPhotos() && hostName.starts_with('.');
}

namespace {

// Depth first: a directory is searched at once when its parent's search
// meets it, before that search goes on. Returns how the search of dir began.
int CollectPictures(const std::string& dir, bool subdirs, const TPictureTypes& types,
                    std::vector<std::string>& paths, const TScanProgress& onDirectory) {
  // Names and kinds are all the scan looks at, so no entry needs a stat.
  dos::TSearchRec rec;
  const int first = dos::FindFirst(dir + "*.*", dos::faAnyFile, rec, dos::TFindDetail::NamesOnly);
  int result = first;
  if (onDirectory) onDirectory(dir);
  for (; result == dos::dosOk; result = dos::FindNext(rec)) {
    if (SkipsHiddenName(types, rec.HostName)) continue;
    if (rec.Attr & dos::faDirectory) {
      if (!subdirs || rec.Name == "." || rec.Name == "..") continue;
      std::string subdir = dir + rec.Name + "\\";
      if (subdir.size() <= kMaxPathLength)
        CollectPictures(subdir, subdirs, types, paths, onDirectory);
    } else if (!(rec.Attr & dos::faVolumeID) && CollectsPicture(types, rec.Name, rec.HostName)) {
      // A label such as URLAUB92.GIF is no file.
      std::string path = dir + rec.Name;
      if (path.size() <= kMaxPathLength) paths.push_back(std::move(path));
    }
  }
  return first;
}

}  // namespace

std::vector<std::string> SearchPictures(const std::string& dir, bool subdirs,
                                        const TScanProgress& onDirectory,
                                        const TPictureTypes& types, int* started) {
  std::vector<std::string> paths;
  int first = dos::dosOk;
  {
    // One operation: a directory's listing, read as it is searched, is
    // believed for the paths below it without another look.
    dos::TListingScope listings;
    first = CollectPictures(dir, subdirs, types, paths, onDirectory);
  }
  // Tens of thousands of paths: sorted once, in the found-files list's own
  // order (byte-wise), which then takes them without a search or a move.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  if (started != nullptr) *started = first;
  return paths;
}
