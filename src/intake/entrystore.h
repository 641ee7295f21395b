// Storing a new entry: the record appended to the catalogue table and written
// whole, and its line put into the entry list.
#pragma once
#include "shell/entryrecord.h"

class TCatalogApp;

// Entry lines carry 16-bit record numbers: no record may be numbered higher.
inline constexpr int32_t MaxEntryRecordNumber = 65535;

// Whether the catalogue can take one more record whose number a line can
// hold; when not, says "Nicht mehr Datensätze erlaubt !".
bool RoomForNewRecord(TCatalogApp& app);

// Appends a record with the values of record (by field name) to the open
// catalogue, writes it, and inserts its line into the entry list (range + 1).
// A record that cannot be written is reported ("Kann Datensatz nicht
// speichern !") and gets no line: false; it is not in the table, or marked
// deleted where a value was refused before it was written.
bool StoreNewEntry(TCatalogApp& app, const EntryRecord& record);

// "Nicht mehr Datensätze erlaubt !" in an error box.
void ReportNoMoreRecords();
