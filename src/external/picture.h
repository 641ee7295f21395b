// Finding the picture of a catalogue entry: the disk prompt and the picture's
// DOS path, from the values of the entry's record.
#pragma once
#include <string>

// VOLUME and BOX are taken with at most this many characters.
inline constexpr size_t PictureLabelLength = 11;

struct TPicturePlace {
  bool known = false;   // DIR and VOLUME are both given
  std::string prompt;   // the disk prompt
  std::string path;     // DIR, a "\" when it lacks one, NAME
  std::string volume;   // VOLUME as the prompt names it
};

// The place of a picture from its record's DIR, VOLUME, BOX and NAME (CP437,
// trailing blanks allowed). The drive text of the prompt is the first two
// characters of DIR, whatever they are.
TPicturePlace PicturePlaceOf(const std::string& dir, const std::string& volume,
                             const std::string& box, const std::string& name);

// "Bitte Datenträger VOLUME aus Box BOX in Laufwerk A: einlegen !"
std::string DiskPromptText(const std::string& volume, const std::string& box,
                           const std::string& driveText);

// The message for an entry whose directory or volume is not known.
std::string UnknownPlaceText();
