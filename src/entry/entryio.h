// Moving one entry between the table and an EntryRecord, by field name.
#pragma once
#include <string_view>

#include "dbf/dbf.h"
#include "entry/entryrecord.h"

// The entry an entry line stands for: NAME from the line (12 characters,
// trailing blanks kept; from the record in a catalogue with host paths,
// whose lines hold host names), the other values from its record, each cut
// to its length in the record dialog. The table is left on that record.
EntryRecord ReadEntry(TDbfTable& table, std::string_view line);

// Sets one field of the current record; a number field gets the value as
// dBASE writes it (DbaseNumberText: right-aligned, 0 when unknown), HOSTPATH
// with any control byte as %XX (WithControlBytesEscaped). A field
// the table lacks is passed over: a table of other making, or one without
// the fields that only some catalogues have. False when the value was
// refused.
bool SetEntryField(TDbfTable& table, std::string_view fieldName, std::string_view value);
// The same for field number fieldNumber, found once for many records; 0
// stands for a field the table lacks.
bool SetEntryFieldAt(TDbfTable& table, int fieldNumber, std::string_view value);

// Sets the record's values in the current record (the fields without a
// place in the record dialog keep theirs, but HOSTPATH is emptied when NAME
// or DIR differs from the value stored: the entry then names another file)
// and writes the record, whole. True
// when it is in the file; false when a value was refused, before anything
// was written, or the record could not be written.
bool WriteEntry(TDbfTable& table, const EntryRecord& record);
