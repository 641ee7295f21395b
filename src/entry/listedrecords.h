// Which records the entry list holds once a catalogue is loaded: the
// loader's rule, which the command line's scan follows too to know how many
// entries a catalogue may still take.
#pragma once
#include <cstdint>
#include <functional>

#include "dbf/dbf.h"

// The loader lists at most this many entries.
inline constexpr int MaxLoadedEntries = 10000;

// The highest record an entry line can carry (its two record characters
// hold 1..65535): the loader starts there and never past the table's end.
int32_t LastListableRecord(int32_t recordCount);

// Makes each record the entry list holds current in turn and calls visit
// with its number: the live records from the highest listable one
// downwards, at most MaxLoadedEntries of them. A record that cannot be read
// is not listed: its line would name a record that cannot be shown. reached,
// when given, is called for every record looked at, listed or not, before
// it is read.
void ForEachListedRecord(TDbfTable& table, const std::function<void(int32_t)>& visit,
                         const std::function<void(int32_t)>& reached = {});

// How many entries the list holds once the table is loaded.
int ListedEntryCount(TDbfTable& table);
