// The medium before a picture is used: after the disk prompt the drive must
// hold a medium, one with the entry's label when both have one, and the
// picture on it; a length other than the catalogued one is asked about.
#pragma once
#include <cstdint>
#include <string>

enum class TMediumState {
  Ready,       // the entry's medium, or one without a label
  NotReady,    // no medium: an empty media slot, a missing directory, no drive
  OtherLabel,  // a medium whose label differs from the entry's VOLUME
};

// What a look at the drive found: whether its root can be searched, and its
// label (empty for none).
struct TDriveFinding {
  bool ready = false;
  std::string label;
};

// The state of the drive for an entry's VOLUME; labels are compared in upper
// case, as the layer presents them.
TMediumState MediumStateOf(const TDriveFinding& found, const std::string& volume);

// The drive a picture's DOS path lies on: its own letter, or the current drive
// for a path without one.
char PictureDriveOf(const std::string& path, char currentDrive);

// Whether the entry's SIZE is a number (blanks around it allowed) other than
// the file's length. Anything else in SIZE asks nothing.
bool SizeDiffers(const std::string& size, uint64_t length);

// "Laufwerk A: ist nicht bereit !"
std::string DriveNotReadyText(char drive);
// "Im Laufwerk A: liegt der Datenträger FOTOS2 !"
std::string OtherMediumText(char drive, const std::string& label);
// "A:\URLAUB\FOTO.GIF existiert nicht !"
std::string PictureMissingText(const std::string& path);
// "FOTO.GIF ist 2137 Bytes groß, im Katalog stehen 1783 Bytes. Trotzdem
// fortfahren ?"
std::string SizeDiffersText(const std::string& name, uint64_t length, const std::string& size);

// Looks at the drive: its root searched, its label read as a scan reads it.
TDriveFinding LookAtDrive(char drive);

// What a look at the picture found: whether it is there at all (a regular
// file: a directory or anything else under its name counts as missing), and
// its length when it could be opened.
struct TPictureFinding {
  bool missing = false;
  bool lengthKnown = false;
  uint64_t length = 0;
};
TPictureFinding LookAtPicture(const std::string& path);
