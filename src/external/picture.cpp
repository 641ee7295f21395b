/*
 * Turns the raw field values of a record into a disk prompt and a full path. LocatePicture tests
 * known first: while it is false, the other members stay empty.
 */
#include "external/picture.h"

#include "dos/cp437.h"

namespace {

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string DiskPromptText(const std::string& volume, const std::string& box,
                           const std::string& driveText) {
  return "Bitte Datenträger "_cp + volume + " aus Box " + box + " in Laufwerk " + driveText +
         " einlegen !";
}

std::string UnknownPlaceText() {
  return "Zu diesem Bild sind Verzeichnis oder Datenträger nicht bekannt !"_cp;
}

TPicturePlace PicturePlaceOf(const std::string& dir, const std::string& volume,
                             const std::string& box, const std::string& name) {
  TPicturePlace place;
  std::string directory = WithoutTrailingBlanks(dir);
  // Cut to 11 characters before trimming, so blanks that the cut leaves at the end go too.
  const std::string label = WithoutTrailingBlanks(volume.substr(0, PictureLabelLength));
  const std::string boxName = WithoutTrailingBlanks(box.substr(0, PictureLabelLength));
  // Also guards the back() below, which needs a non-empty directory.
  if (directory.empty() || label.empty()) return place;
  place.known = true;
  place.volume = label;
  place.prompt = DiskPromptText(label, boxName, directory.substr(0, 2));
  // "A:\URLAUB" gains a backslash before the name, while a root such as "A:\" already has one.
  if (directory.back() != '\\') directory += '\\';
  place.path = directory + name;
  return place;
}
