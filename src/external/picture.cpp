/*
 * Turns a record's directory, volume, box and name into the picture's DOS path and the German
 * prompt that asks for its disk, with trimmed fields deciding first whether the place is known.
 */
#include "external/picture.h"

#include "dos/cp437.h"
#include "dos/textrules.h"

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
  // The cut comes before the trimming, so blanks that end up last only through the cut go as well.
  const std::string_view volumeField = std::string_view(volume).substr(0, PictureLabelLength);
  const std::string_view boxField = std::string_view(box).substr(0, PictureLabelLength);
  std::string directory(dos::WithoutTrailingBlanks(dir));
  const std::string label(dos::WithoutTrailingBlanks(volumeField));
  const std::string boxName(dos::WithoutTrailingBlanks(boxField));
  // Without a directory or volume the defaults go back: known is false and the strings are empty.
  if (directory.empty() || label.empty()) return place;
  place.known = true;
  place.volume = label;
  place.prompt = DiskPromptText(label, boxName, directory.substr(0, 2));
  if (directory.back() != '\\') directory += '\\';
  // "A:\PICS" and "X.GIF" give "A:\PICS\X.GIF".
  place.path = directory + name;
  return place;
}
