// The handlers of searching and the statistics: the file search in the entry
// list, the exact search with find-next over the table (the reports'
// matcher), and the statistics per picture class. Each works on the
// workspace it is given; TCatalogApp's methods of the same names call them.
#pragma once
#include <cstdint>

class TWorkspace;

namespace search {

// Datei suchen: the first entry whose name contains a typed piece.
void FindFile(TWorkspace& app);
// Genaue Suche (Alt-S) and Nächste Grafik suchen (Alt-N).
void ExactSearch(TWorkspace& app);
void FindNext(TWorkspace& app);
// Statistik.
void ShowStatistics(TWorkspace& app);
// Focuses line index of EntryListBox (scrolled into view) and redraws.
void FocusEntry(TWorkspace& app, int index);
// Focuses the first line that carries the NAME of record n.
void FocusEntryByName(TWorkspace& app, int32_t record);

}  // namespace search
