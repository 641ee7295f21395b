// Catalogue maintenance: the pieces the handlers of opening, loading,
// closing, creating, showing, editing and deleting share. The handlers
// themselves are methods of TCatalogApp (shell/app.h).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/listedrecords.h"
#include "dbf/dbf.h"
#include "shell/entryrecord.h"

class TCatalogApp;
class TProgressWindow;

// Notices stay up this long.
inline constexpr unsigned NoticeMs = 1000;

// Runs the standard file dialog for a catalogue ("*.DBF", an OK button, the
// file dialogs' shared history). True with the chosen full path, false when
// it was cancelled.
bool ChooseCatalogFile(const std::string& title, const std::string& inputName,
                       std::string& fileName);

// Shows what is on the screen now, then waits: a notice window must be seen
// before the program sleeps.
void WaitWithNotice(unsigned ms);

// The table open in app.DatabaseTable (opened and locked) becomes the open
// catalogue under fileName: the entry list filled from it with the progress
// line, then the loader's message "Die Datei NAME enthält ... Datensätze.".
void ListOpenedCatalogue(TCatalogApp& app, const std::string& fileName);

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

// The entry an entry line stands for: NAME from the line (12 characters,
// trailing blanks kept), the other values from its record, each cut to its
// length in the record dialog. The table is left on that record.
EntryRecord ReadEntry(TDbfTable& table, std::string_view line);

// Sets one field of the current record. A field the table lacks is passed
// over: a table of other making, or one without the fields that only some
// catalogues have. False when the value was refused.
bool SetEntryField(TDbfTable& table, std::string_view fieldName, std::string_view value);

// Sets the record's values in the current record (the fields without a
// place in the record dialog keep theirs) and writes the record, whole. True
// when it is in the file; false when a value was refused, before anything
// was written, or the record could not be written.
bool WriteEntry(TDbfTable& table, const EntryRecord& record);
