// Storing a new entry: the record appended to the catalogue table and written
// whole. The full screen then puts its line into the entry list
// (intake/storeentry.h).
#pragma once
#include <array>
#include <cstdint>

#include "dbf/dbf.h"
#include "entry/catalogschema.h"

// Entry lines carry 16-bit record numbers: no record may be numbered higher.
inline constexpr int32_t MaxEntryRecordNumber = 65535;

// Whether a table of recordCount records can take one more whose number an
// entry line can hold.
bool RecordNumberLeft(int32_t recordCount);

// The one store of new records (the take-over, a typed entry, the scan,
// both imports): appends a record with the values, each by its row's field
// name and cut to the field (a number right-aligned, 0 when unknown or when
// it does not fit), to table and writes it whole (a field the table lacks
// is passed over, an empty text leaves its field blank). 0, or the
// error code of what failed: the record is then not in the table, or marked
// deleted where a value was refused before it was written.
int AppendEntry(TDbfTable& table, const TCatalogValues& values);

// Where each row of CatalogFields lies in a table: its field number, 0 where
// the table lacks it (a classic catalogue has none of the extended fields).
// Found once for a run of stores into one table.
using TEntryFieldNumbers = std::array<int, CatalogFields.size()>;
TEntryFieldNumbers EntryFieldNumbersOf(const TDbfTable& table);

// AppendEntry with the rows found beforehand.
int AppendEntry(TDbfTable& table, const TEntryFieldNumbers& fields, const TCatalogValues& values);

// Sets the fields of the record beyond the classic nine (the file's own
// facts) to the values and writes the record, whole, in one write: the
// entry's own values stay as they are. 0, or the error code of what failed
// (a value refused, or the write).
int RefreshEntry(TDbfTable& table, int32_t record, const TCatalogValues& values);
