// "Genaue Suche" and "Nächste Grafik suchen": the matcher of the reports
// walks the table with the criteria kept in the application, and the entry
// list follows by name. Output by criteria shares the criteria and the
// continuation point, in both directions.
#include "entry/catalogschema.h"
#include "dos/cp437.h"
#include "report/criteria.h"
#include "search/finding.h"
#include "app/app.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/msgbox.h"

void TCatalogApp::ExactSearch() {
  EntryRecord criteria = SearchCriteria;
  if (RunRecordDialog("Datensatz suchen", criteria) == tv::cmCancel) return;
  const int32_t record = FindFirstMatch(criteria);
  if (record == kNoMatch)
    tv::MessageBox("Keine Übereinstimmung gefunden !"_cp, tv::mfError | tv::mfOKButton);
  else
    FocusEntryByName(record);
}

void TCatalogApp::FindNext() {
  const int32_t record = FindNextMatch();
  if (record == kNoMatch)
    tv::MessageBox("Keine weiteren Übereinstimmungen gefunden !"_cp, tv::mfError | tv::mfOKButton);
  else
    FocusEntryByName(record);
}

// A deleted record whose name no listed entry carries focuses nothing; of
// several entries of one name the first in the list is focused.
void TCatalogApp::FocusEntryByName(int32_t record) {
  DbfGoto(*DatabaseTable, record);
  const int index = FindLineOfName(*EntryList, DbfGetField(*DatabaseTable, CatalogField::Name));
  if (index != kNoLine) FocusEntry(index);
}
