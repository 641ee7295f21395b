// Moving one entry between the table and an EntryRecord, by field name.
#pragma once
#include <string_view>

#include "dbf/dbf.h"
#include "entry/entryrecord.h"

// The entry an entry line stands for: NAME from the line (12 characters,
// trailing blanks kept), the other eight values from its record, each cut to
// its length in the record dialog. The table is left on that record.
EntryRecord ReadEntry(TDbfTable& table, std::string_view line);

// Sets the nine values of the current record (a field the table lacks is
// passed over) and writes the record, whole. True when it is in the file;
// false when a value was refused, before anything was written, or the
// record could not be written.
bool WriteEntry(TDbfTable& table, const EntryRecord& record);
