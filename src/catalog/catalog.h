// Catalogue maintenance: the pieces the handlers of opening, loading,
// closing, creating, showing, editing and deleting share (the handlers
// themselves: catalog/handlers.h).
#pragma once
#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "entry/entryio.h"
#include "entry/entryrecord.h"
#include "entry/listedrecords.h"

class TProgressWindow;
class TWorkspace;

// Runs the standard file dialog for a catalogue ("*.DBF", an OK button, the
// file dialogs' shared history). True with the chosen full path, false when
// it was cancelled.
bool ChooseCatalogFile(const std::string& title, const std::string& inputName,
                       std::string& fileName);

// The table open in app.DatabaseTable (opened and locked) becomes the open
// catalogue under fileName: the entry list filled from it with the progress
// line, then the loader's message "Die Datei NAME enthält ... Datensätze.".
void ListOpenedCatalogue(TWorkspace& app, const std::string& fileName);

// "Kann NAME nicht öffnen !" in an error box.
void ReportCannotOpen(const std::string& fileName);
// "Die Datei NAME wird schon von einem anderen Programm benutzt !" in an
// error box: another program holds the catalogue's lock. When the lock
// file beside the catalogue is another host's, a second line
// "Rechner: HOST" names that host.
void ReportCatalogueInUse(const std::string& fileName);

// The entry lines of the records the list holds (ForEachListedRecord), in
// the order they were found. The progress line shows the number found so
// far, drawn whenever the terminal shows a new frame.
std::vector<std::string> CollectEntryLines(TDbfTable& table, TProgressWindow& progress);
