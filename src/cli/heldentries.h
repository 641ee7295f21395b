// Which entry of a catalogue stands for which file of a medium, for scan's
// --new-only (is the file held already?) and --refresh (which entries does
// the file fill?).
//
// An entry with a host path (an extended catalogue's scanned entry) is its
// file by VOLUME and HOSTPATH; one without (typed, or from a catalogue
// extended since) by VOLUME, DIR and NAME. For --new-only a held file also
// has the length its entry stored (BYTES, or SIZE in a classic catalogue):
// two unlabelled cards each with an IMG_0001.JPG of their own are two
// pictures.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dbf/dbf.h"

struct THeldEntry {
  int32_t Record = 0;
  std::string Volume, Dir, Name;  // as the table gives them back
  std::string HostPath;           // empty in a classic catalogue
  std::string Length;             // BYTES (extended) or SIZE (classic), trimmed
};

// The file's length in bytes, asked for only where an entry's key matches;
// false when it cannot be known.
using TFileLength = std::function<bool(const std::string& path, uint64_t& length)>;

class THeldEntries {
 public:
  // Notes the live entries of table.
  void Note(TDbfTable& table);

  // Whether an entry holds the file at path (a DOS path as the search gives
  // it) found on the medium labelled volume, its length as told.
  bool Holds(const std::string& path, const std::string& volume, const TFileLength& length) const;

  // The entries that stand for the file at path, by the record they are in.
  std::vector<const THeldEntry*> EntriesOf(const std::string& path, const std::string& volume) const;

  const std::vector<THeldEntry>& All() const { return entries_; }

 private:
  std::vector<THeldEntry> entries_;
  bool extended_ = false;
  // Key to indexes into entries_.
  std::unordered_multimap<std::string, size_t> byHostPath_, byName_;
};
