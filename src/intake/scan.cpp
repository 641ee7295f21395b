// The scan settings dialog, the volume label of the scanned drive and the
// directory search that collects picture paths.
#include "intake/scan.h"

#include <algorithm>
#include <vector>

#include "dbf/catalogschema.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/listing.h"
#include "tv/button.h"
#include "tv/checkboxes.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/history.h"
#include "tv/inputline.h"
#include "tv/label.h"

using tv::TRect;

namespace {

// Paths are strings of at most 255 characters: deeper or longer ones are left
// out rather than cut into a path that names something else.
constexpr size_t kMaxPathLength = 255;
constexpr size_t kVolumeLabelLength = CatalogFieldWidth(CatalogField::Volume);

}  // namespace

TScanDialog::TScanDialog() : TDialog(TRect(10, 5, 70, 16), "Dateiliste einlesen") {
  auto* drive = new tv::TInputLine(TRect(29, 2, 32, 3), 1);
  Insert(drive);
  Insert(new tv::TLabel(TRect(4, 2, 28, 3), "Einlesen von ~L~aufwerk", drive));
  Insert(new tv::THistory(TRect(33, 2, 36, 3), drive, ScanDriveHistoryId));
  auto* startDir =
      new tv::TInputLine(TRect(29, 4, 55, 5), decltype(ScanSettings::StartDir)::MaxLength);
  Insert(startDir);
  Insert(new tv::TLabel(TRect(4, 4, 28, 5), "Einlesen ab ~V~erzeichnis", startDir));
  auto* subdirs = new tv::TCheckBoxes(TRect(29, 6, 34, 7), {" "});
  Insert(subdirs);
  Insert(new tv::TLabel(TRect(4, 6, 28, 7), "auch ~U~nterverzeichnisse", subdirs));
  Insert(new tv::TButton(TRect(10, 8, 25, 10), "~O~K", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(TRect(35, 8, 50, 10), "~A~bbruch", tv::cmCancel, tv::bfNormal));
  drive->Select();

  ScanSettings initial;
  initial.Drive = "C";
  initial.StartDir = "\\";
  initial.Subdirs = 1;
  SetData(&initial);
}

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

int SearchPictures(const std::string& dir, bool subdirs, tv::TStringCollection& foundFiles,
                   const TScanProgress& onDirectory, const TPictureTypes& types) {
  std::vector<std::string> paths;
  int started = dos::dosOk;
  {
    // One operation: a directory's listing, read as it is searched, is
    // believed for the paths below it without another look.
    dos::TListingScope listings;
    started = CollectPictures(dir, subdirs, types, paths, onDirectory);
  }
  // Tens of thousands of paths: sorted once and appended in that order, the
  // collection neither searches, moves its items nor grows in small steps.
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    return tv::TStringCollection::Compare(a, b) < 0;
  });
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  foundFiles.SetLimit(foundFiles.Count() + static_cast<int>(paths.size()));
  for (std::string& path : paths) {
    // Behind what the collection holds already, else at its sorted place.
    const int count = foundFiles.Count();
    if (count == 0 || tv::TStringCollection::Compare(foundFiles.At(count - 1), path) < 0)
      foundFiles.AtInsert(count, std::move(path));
    else
      foundFiles.Insert(std::move(path));
  }
  return started;
}
