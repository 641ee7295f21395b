// A work table that takes a catalogue's place: made fresh beside it, filled,
// then renamed over it in one atomic step while this program holds both
// files' locks. The pack and the extension of a catalogue share these steps.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "dbf/dbf.h"
#include "entry/catalogschema.h"

// The work table of the pack and the extension, in the directory it
// replaces a catalogue in.
inline constexpr const char* PackWorkFileName = "GRDEX$$$.DBF";

// Told each record number as a run over a table reaches it.
using TRecordProgress = std::function<void(int32_t)>;

// The records that lie in the file: fewer than the header counts when it
// announces more than the file holds (a copy cut short).
int32_t RecordsInFile(TDbfTable& table);

// Makes work afresh under workName, exclusively and locked from its creation
// (never the catalogue, whatever the name), with the catalogue's own fields,
// every one, in its order, types and widths as they are (a pack keeps them
// all), followed by those of added whose name the catalogue lacks. False, with nothing made, when they are
// more than a table holds (FieldCountOfItsFieldsAnd).
bool CreateWorkTableOfItsFields(TDbfTable& catalogue, TDbfTable& work, const std::string& workName,
                                std::span<const TCatalogFieldDef> added = {});
// How many fields that work table would have.
int FieldCountOfItsFieldsAnd(const TDbfTable& catalogue, std::span<const TCatalogFieldDef> added);

// A work table that will not take the catalogue's place goes, unless its
// name no longer holds it (another program's file is not ours to delete).
void DiscardWorkTable(TDbfTable& work, const std::string& workName);

// Puts the filled work table in the place of the catalogue open under
// fileName: only while that name still holds the catalogue (the file under
// it may have been swapped since it was opened), synced and renamed while
// both locks are held, so no other program can open the catalogue in
// between. 0: work is the catalogue now, still open and locked. Otherwise
// CatalogueNameLost (work deleted) or the error code of the replace (work
// kept under its own name); either way the catalogue is untouched and work
// closed.
inline constexpr int CatalogueNameLost = -1;
int ReplaceByWorkTable(TDbfTable& catalogue, const std::string& fileName, TDbfTable& work,
                       const std::string& workName);
