// Storing a new entry: the record appended to the catalogue table and written
// whole, and its line put into the entry list.
#pragma once
#include <cstdint>

#include "dbf/dbf.h"
#include "entry/entryrecord.h"

class TCatalogApp;

// Entry lines carry 16-bit record numbers: no record may be numbered higher.
inline constexpr int32_t MaxEntryRecordNumber = 65535;

// Whether a table of recordCount records can take one more whose number an
// entry line can hold.
bool RecordNumberLeft(int32_t recordCount);

// Whether the catalogue can take one more record whose number a line can
// hold; when not, says "Nicht mehr Datensätze erlaubt !".
bool RoomForNewRecord(TCatalogApp& app);

// Appends a record with the values of record (by field name) to table and
// writes it whole. 0, or the error code of what failed: the record is then
// not in the table, or marked deleted where a value was refused before it
// was written.
int AppendEntry(TDbfTable& table, const EntryRecord& record);

// After an append whose values or write failed: a record refused before it
// was written goes to the file marked deleted, so nothing of it comes back
// as an entry. (A refused append, or a record the file would not take,
// leaves no current record, and nothing is done.)
void DiscardAppended(TDbfTable& table);

// AppendEntry to the open catalogue, then the record's line inserted into
// the entry list (range + 1). A record that cannot be written is reported
// ("Kann Datensatz nicht speichern !") and gets no line: false.
bool StoreNewEntry(TCatalogApp& app, const EntryRecord& record);

// "Nicht mehr Datensätze erlaubt !" in an error box.
void ReportNoMoreRecords();
