/*
 * Judges whether a drive and a picture are fit for use and words the messages for when they are
 * not. LookAtDrive and LookAtPicture access the disk and return findings; the other functions work
 * on the values passed to them. PictureDriveOf supplies the letter LookAtDrive takes, and
 * MediumStateOf then weighs that finding against the entry's volume.
 */
#include "external/medium.h"

#include <charconv>
#include <string_view>

#include "dos/blockfile.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "dos/textrules.h"
#include "pictures/scan.h"

namespace {

std::string DriveText(char drive) { return std::string(1, drive) + ":"; }

}  // namespace

TMediumState MediumStateOf(const TDriveFinding& found, const std::string& volume) {
  if (!found.ready) return TMediumState::NotReady;
  const std::string label = dos::UpperAscii(dos::WithoutBlanksAround(found.label));
  // An unlabelled medium passes for every volume. Otherwise blanks around the labels and ASCII
  // case are ignored, so " fotos2 " matches "FOTOS2".
  if (label.empty() || label == dos::UpperAscii(dos::WithoutBlanksAround(volume)))
    return TMediumState::Ready;
  return TMediumState::OtherLabel;
}

char PictureDriveOf(const std::string& path, char currentDrive) {
  if (path.size() >= 2 && path[1] == ':' && dos::IsAsciiLetter(path[0]))
    return dos::UpperAsciiChar(path[0]);
  return currentDrive;
}

bool SizeDiffers(const std::string& size, uint64_t length) {
  const std::string_view digits = dos::WithoutBlanksAround(size);
  if (digits.empty()) return false;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A partly numeric text such as "1783 KB", or one too large for 64 bits, counts as no number and
  // so never as a difference.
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
         std::string(dos::WithoutBlanksAround(size)) + " Bytes. Trotzdem fortfahren ?";
}

TDriveFinding LookAtDrive(char drive) {
  TDriveFinding found;
  // Names are enough: the search shows whether the root can be read at all.
  dos::TSearchRec rec;
  const int result = dos::FindFirst(DriveText(drive) + "\\*.*", dos::faDirectory | dos::faHidden, rec,
                                    dos::TFindDetail::NamesOnly);
  // An empty root answers dosNoMoreFiles, yet it was readable, so the drive is ready. The label is
  // read only then.
  found.ready = result == dos::dosOk || result == dos::dosNoMoreFiles;
  if (found.ready) found.label = GetVolumeLabel(drive);
  return found;
}

TPictureFinding LookAtPicture(const std::string& path) {
  TPictureFinding found;
  dos::TBlockFile file;
  const int error = file.Open(path, dos::OpenMode::ReadOnly);
  // Only a regular file is the picture: a directory or anything else under
  // its name is as good as none. A file the user may not read is there.
  found.missing = error != dos::dosOk && !dos::IsRegularFile(path);
  // An existing file that cannot be opened ends up neither missing nor of known length; length
  // then stays 0 and must not be compared.
  found.lengthKnown = error == dos::dosOk;
  if (found.lengthKnown) found.length = file.LengthAtOpen();
  return found;
}
