// Turning one found picture into a proposed catalogue entry.
#pragma once
#include <cstdint>
#include <string>

#include "dbf/dbf.h"
#include "entry/entryrecord.h"
#include "pictures/picinfo.h"

// Take-over stops once the entry list holds more lines than this (the list
// may reach MaxScanEntries + 1 through take-over).
inline constexpr int MaxScanEntries = 10000;

// The entry proposed for a picture at path: name and directory from the
// upper-cased path (directory with drive and trailing "\"), size, resolution,
// colours and type from info, and the carried volume, box and remark. Size,
// resolution and colours that do not fit their fields are left empty; the
// other values are cut to their fields' lengths (a directory too long for
// DIR: see ScannedDirFits).
EntryRecord MakeScannedRecord(const std::string& path, const PictureInfo& info,
                              const std::string& volume, const std::string& box,
                              const std::string& remark);

// The proposal for the picture at path: its header read (AnalyzePicture, with
// the types the scan collects) and the record made from it. 0, or the error
// code of a picture that could not be read, which is then proposed as a
// rejected one.
int ProposeScannedEntry(const std::string& path, const std::string& volume, const std::string& box,
                        const std::string& remark, const TPictureTypes& types, EntryRecord& record);

// Whether the file at path has a place in the catalogue of table: no
// catalogue takes a file whose DOS directory is too long for DIR, since a
// cut DIR names a directory that does not exist.
bool ScannedFileFits(const TDbfTable& table, const std::string& path);
// The full screen's word for a file left out so: its name.
std::string LeftOutMessage(const std::string& path);

// Whether a take-over may store one more entry: the entry list holds no more
// than MaxScanEntries lines (listedEntries), and a record number is left
// that an entry line can carry.
bool TakeOverHasRoom(int listedEntries, int32_t recordCount);
