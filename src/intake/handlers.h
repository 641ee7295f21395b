// The handlers of the intake: reading a disk (F9), taking a found picture
// over, and typing an entry by hand. Each works on the workspace it is given;
// TCatalogApp's methods of the same names call them.
#pragma once
#include <string>

class TWorkspace;

namespace intake {

// Datenträger einlesen (F9): the scan dialog, the search, the found files.
void ReadDisk(TWorkspace& app);
// Neueingabe: an entry typed by hand, stored as typed.
void AddNewEntry(TWorkspace& app);
// Takes the picture at path over: proposed in the record dialog with volume,
// box and remark (which the user may change, and which then are carried on),
// stored on confirmation. True when an entry was stored.
bool AddScannedFile(TWorkspace& app, const std::string& path, std::string& volume,
                    std::string& box, std::string& remark);
// Whether the found file at path has no place in the open catalogue (its
// directory too long for a classic DIR): then said in a message box naming
// it, and true.
bool LeavesOutScannedFile(TWorkspace& app, const std::string& path);

}  // namespace intake
