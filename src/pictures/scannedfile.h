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
// DIR: the longest prefix of whole directories that fits, ScannedDirPrefix).
EntryRecord MakeScannedRecord(const std::string& path, const PictureInfo& info,
                              const std::string& volume, const std::string& box,
                              const std::string& remark);

// What an extended catalogue holds of a found file beside the record: the
// texts of its own fields, empty where unknown (a number then stored as 0).
struct TScannedFacts {
  std::string HostPath;  // from the drive's root, as HOSTPATH holds it
  std::string Bytes, Width, Height, Bits;
  std::string Modified;  // local "YYYY-MM-DD HH:MM:SS"
  std::string Taken;     // from EXIF, "YYYY-MM-DD HH:MM:SS"
  std::string Camera;    // from EXIF, make and model
  std::string Orient;    // from EXIF, 1 to 8
  std::string Print;     // the file's fingerprint, 16 hex digits
};

// The proposal for one found picture: the record the user confirms and the
// facts stored beside it.
struct TScannedProposal {
  EntryRecord Record;
  TScannedFacts Facts;
};

// The facts of the picture at path as info gives them (the length, the
// header's width and height uncut, the colour exponent, the modification
// time, the EXIF facts, the fingerprint) and its host path from the drive's
// root; a file read as rejected keeps only its length, host path, time and
// fingerprint.
// The host path of the file at the DOS path from its drive's root (no
// leading "/"), as HOSTPATH text; empty when the host does not know it.
std::string HostPathTextOf(const std::string& path);

TScannedFacts MakeScannedFacts(const std::string& path, const PictureInfo& info);

// The values to store for a proposal: the record's nine and the facts.
TCatalogValues ScannedValuesOf(const TScannedProposal& proposal);

// The proposal for the picture at path: its header read (AnalyzePicture, with
// the types the scan collects, and the fingerprint) and the record and facts
// made from it; withFacts false (a classic catalogue, which has no field
// for them) reads neither the EXIF facts nor the fingerprint. 0, or
// the error code of a picture that could not be read, which is then proposed
// as a rejected one.
int ProposeScannedEntry(const std::string& path, const std::string& volume, const std::string& box,
                        const std::string& remark, const TPictureTypes& types,
                        TScannedProposal& proposal, bool withFacts = true);

// Why a found file has no place in the catalogue of table. A classic one
// takes no file whose DOS directory is too long for DIR, since a cut DIR
// names a directory that does not exist; an extended one holds such a file
// by HOSTPATH, and leaves out one whose host path is too long for it.
enum class TScannedLeftOut : uint8_t { None, DirTooLong, HostPathTooLong };
TScannedLeftOut ScannedFileLeftOut(const TDbfTable& table, const std::string& path);
// The full screen's word for a file left out so: why, and its name.
std::string LeftOutMessage(TScannedLeftOut why, const std::string& path);

// Whether a take-over may store one more entry: the entry list holds no more
// than MaxScanEntries lines (listedEntries), and a record number is left
// that an entry line can carry.
bool TakeOverHasRoom(int listedEntries, int32_t recordCount);
