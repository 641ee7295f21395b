// Storing a new entry from the full screen: the room checked, the record
// appended to the open catalogue and written whole (entry/entrystore.h), and
// its line put into the entry list.
#pragma once

#include "entry/catalogschema.h"
#include "entry/entryrecord.h"

class TWorkspace;

// Whether the catalogue can take one more record whose number a line can
// hold; when not, says "Nicht mehr Datensätze erlaubt !".
bool RoomForNewRecord(TWorkspace& app);

// AppendEntry to the open catalogue, then the record's line inserted into
// the entry list (range + 1). A record that cannot be written is reported
// ("Kann Datensatz nicht speichern !") and gets no line: false.
bool StoreNewEntry(TWorkspace& app, const EntryRecord& record);
// The same with the values to store given (a taken-over picture's facts
// beside the record); the line goes by the record's name.
bool StoreNewEntry(TWorkspace& app, const EntryRecord& record, const TCatalogValues& values);
