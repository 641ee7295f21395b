// Directory search, as DOS's find first / find next: DOS wildcards ("*", "?",
// name and extension matched separately), attribute masks, 8.3 names as
// presented. Symbolic links to directories are never listed, so no scan
// loops, nor FIFOs, sockets, devices or links to them, nor links that lead
// off the drive (dos/linkbounds.h); "." and ".." come first below a drive's
// root.
#pragma once
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "dos/clock.h"

namespace dos {

enum : uint8_t {
  faReadOnly = 0x01,   // the process may not write it
  faHidden = 0x02,     // host name begins with "."
  faSysFile = 0x04,    // never set by this layer
  faVolumeID = 0x08,   // the volume entry of a drive root
  faDirectory = 0x10,
  faArchive = 0x20,    // an ordinary file
  faAnyFile = 0x3F,
};

struct TSearchState;

struct TSearchRec {
  std::string Name;   // CP437, upper-case 8.3 name as presented
  uint8_t Attr = 0;
  uint64_t Size = 0;  // bytes; 0 for directories and the volume entry
  uint32_t Time = 0;  // DOS packed local date (high word) and time (low word)
  // The host file's own name (host encoding), which an alias hides: its long
  // extension tells a modern picture's type. Empty for ".", ".." and the
  // volume entry.
  std::string HostName;

  TSearchRec();
  ~TSearchRec();
  TSearchRec(TSearchRec&&) noexcept;
  TSearchRec& operator=(TSearchRec&&) noexcept;
  TSearchRec(const TSearchRec&) = delete;
  TSearchRec& operator=(const TSearchRec&) = delete;

 private:
  friend struct TSearchAccess;
  std::unique_ptr<TSearchState> state_;  // the entries still to deliver
};

// How much a search tells about each entry. Full: everything in the record.
// NamesOnly: the name and the directory, archive, hidden and volume bits,
// while Size and Time stay 0 and the read-only bit is not set; it needs no
// host stat per entry, for scans of whole trees that look only at names.
enum class TFindDetail { Full, NamesOnly };

// Starts a search for a pattern such as "C:\BILDER\*.GIF". Ordinary files
// always match; hidden entries, directories and the volume entry only when
// their bits are in attrMask (a mask of just faVolumeID yields only the volume
// entry). 0 with rec filled; dosNoMoreFiles when nothing matches;
// dosPathNotFound when the directory cannot be searched (absent drive, empty
// slot, missing directory, wildcards in a directory part).
int FindFirst(const std::string& pattern, uint8_t attrMask, TSearchRec& rec,
              TFindDetail detail = TFindDetail::Full);

// The next matching entry: 0, or dosNoMoreFiles at the end (then again on
// every further call).
int FindNext(TSearchRec& rec);

// DOS wildcard match of an 8.3 name (upper case) against a pattern's last
// component ("*.*", "FOTO?.GI*").
bool MatchesWildcard(const std::string& pattern, const std::string& name);

// DOS packed date and time, both ways (years 1980..2107).
uint32_t PackDosTime(const TDateTime& dateTime);
// Host seconds since the epoch as local date and time (a leap second as 59).
TDateTime LocalDateTime(time_t seconds);
TDateTime UnpackDosTime(uint32_t packed);

}  // namespace dos
