// Extending a classic catalogue: every record, deleted ones too, copied in
// its place into a table of the extended fields, whose file facts are
// taken from what the nine classic fields say.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/dbf.h"
#include "entry/worktable.h"

// The facts the classic fields give for the extended ones; 0 where they say
// nothing.
struct TClassicFacts {
  uint64_t Bytes = 0;   // an all-digit SIZE
  uint64_t Width = 0;   // a RES of digits "x" digits
  uint64_t Height = 0;
  uint64_t Bits = 0;    // COLORS where it is a power of two: its exponent
  bool operator==(const TClassicFacts&) const = default;
};

// The values as the table returns them; blanks around a value are no part
// of it.
TClassicFacts ClassicFactsOf(std::string_view size, std::string_view res, std::string_view colors);

// Writes every record of the classic catalogue, in its order and with its
// deletion flag, into work: a new table made afresh under workName and
// locked from its creation, of the catalogue's own fields (the nine and any
// it has beyond them, each as it is) followed by the extended fields it
// lacks. The own fields are copied as they are, the numbers of
// ClassicFactsOf go into BYTES, WIDTH, HEIGHT and BITS, every other extended
// field stays 0 or empty. onRecord sees
// every record number. 0 when every record was written: work is then left
// open and locked. Otherwise the error code of what failed: the work table
// could not be made or written, or a record of the catalogue could not be
// read (those that the header announces beyond the end of the file do not
// exist and are left out); work is then closed and deleted again.
// ExtendTooManyFields, with nothing made, when the catalogue has so many
// fields of its own that the extended ones would not fit a table.
inline constexpr int ExtendTooManyFields = -100;
int WriteExtendedTable(TDbfTable& catalogue, TDbfTable& work, const std::string& workName,
                       const TRecordProgress& onRecord);
