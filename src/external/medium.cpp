#include "external/medium.h"

#include <charconv>
#include <string_view>

#include "dos/blockfile.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "pictures/scan.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string DriveText(char drive) { return std::string(1, drive) + ":"; }

}  // namespace

TMediumState MediumStateOf(const TDriveFinding& found, const std::string& volume) {
  if (!found.ready) return TMediumState::NotReady;
  const std::string label = dos::UpperAscii(Trimmed(found.label));
  if (label.empty() || label == dos::UpperAscii(Trimmed(volume))) return TMediumState::Ready;
  return TMediumState::OtherLabel;
}

char PictureDriveOf(const std::string& path, char currentDrive) {
  if (path.size() >= 2 && path[1] == ':') {
    const char letter = path[0];
    if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
    if (letter >= 'A' && letter <= 'Z') return letter;
  }
  return currentDrive;
}

bool SizeDiffers(const std::string& size, uint64_t length) {
  const std::string_view digits = Trimmed(size);
  if (digits.empty()) return false;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  return value != length;
}

std::string DriveNotReadyText(char drive) { return "Laufwerk " + DriveText(drive) + " ist nicht bereit !"; }

std::string OtherMediumText(char drive, const std::string& label) {
  return "Im Laufwerk " + DriveText(drive) + " liegt der Datenträger "_cp + label + " !";
}

std::string PictureMissingText(const std::string& path) { return path + " existiert nicht !"; }

std::string SizeDiffersText(const std::string& name, uint64_t length, const std::string& size) {
  return name + " ist " + std::to_string(length) + " Bytes groß, im Katalog stehen "_cp +
         std::string(Trimmed(size)) + " Bytes. Trotzdem fortfahren ?";
}

TDriveFinding LookAtDrive(char drive) {
  TDriveFinding found;
  // Names are enough: the search shows whether the root can be read at all.
  dos::TSearchRec rec;
  const int result = dos::FindFirst(DriveText(drive) + "\\*.*", dos::faDirectory | dos::faHidden, rec,
                                    dos::TFindDetail::NamesOnly);
  found.ready = result == dos::dosOk || result == dos::dosNoMoreFiles;
  if (found.ready) found.label = GetVolumeLabel(drive);
  return found;
}

TPictureFinding LookAtPicture(const std::string& path) {
  TPictureFinding found;
  dos::TBlockFile file;
  const int error = file.Open(path, dos::OpenMode::ReadOnly);
  found.missing = error == dos::dosFileNotFound || error == dos::dosPathNotFound;
  found.lengthKnown = error == dos::dosOk;
  if (found.lengthKnown) found.length = file.LengthAtOpen();
  return found;
}
