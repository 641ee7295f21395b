// The handlers of the catalogue commands and of the catalogue's life:
// opening, loading, closing, creating, showing, changing and deleting an
// entry. Each works on the workspace it is given; TCatalogApp's methods of
// the same names call them.
#pragma once
#include <string>
#include <vector>

#include "entry/entryfacts.h"
#include "entry/entryrecord.h"

class TWorkspace;

namespace catalog {

// Datei, Öffnen (F3): the file dialog, the existence test, LoadDatabase.
void OpenDatabase(TWorkspace& app);
// Whether a file of that name exists (any attributes).
bool FileExists(const std::string& name);
// Closes the open catalogue, opens and locks fileName and lists its entries.
void LoadDatabase(TWorkspace& app, const std::string& fileName);
// Datei, Schließen (F2): closes the open catalogue with its notice.
void CloseDatabase(TWorkspace& app);
// Closes the open catalogue at once, without notice or wait: the path of a
// terminating signal (terminal closed, kill) and of an unexpected exception.
void EmergencyClose(TWorkspace& app);
// Datei, Neue Datenbank: the file dialog, then CreateDatabase.
void NewDatabase(TWorkspace& app);
// An empty catalogue under fileName, which then is the open one.
void CreateDatabase(TWorkspace& app, const std::string& fileName);
// Information (F1) on the focused entry.
void EntryInfo(TWorkspace& app);
// The record's values; facts, when given, below them (a catalogue with host
// paths).
void ShowEntryInfo(TWorkspace& app, const EntryRecord& record,
                   const std::vector<TFactLine>& facts = {});
// Ändern (F4) and Löschen (Del) of the focused entry.
void EditEntry(TWorkspace& app);
void DeleteEntry(TWorkspace& app);

}  // namespace catalog
