// "Genaue Suche" and "Nächste Grafik suchen": the matcher of the reports
// walks the table with the criteria kept in the application, and the entry
// list follows by name. Output by criteria shares the criteria and the
// continuation point, in both directions.
#include "dos/cp437.h"
#include "entry/catalogschema.h"
#include "report/criteria.h"
#include "report/handlers.h"
#include "search/finding.h"
#include "search/handlers.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/msgbox.h"
#include "workspace/workspace.h"

void search::ExactSearch(TWorkspace& app) {
  EntryRecord criteria = app.SearchCriteria;
  if (app.RunRecordDialog("Datensatz suchen", criteria) == tv::cmCancel) return;
  const int32_t record = report::FindFirstMatch(app, criteria);
  if (record == kNoMatch)
    tv::MessageBox("Keine Übereinstimmung gefunden !"_cp, tv::mfError | tv::mfOKButton);
  else
    FocusEntryByName(app, record);
}

void search::FindNext(TWorkspace& app) {
  const int32_t record = report::FindNextMatch(app);
  if (record == kNoMatch)
    tv::MessageBox("Keine weiteren Übereinstimmungen gefunden !"_cp, tv::mfError | tv::mfOKButton);
  else
    FocusEntryByName(app, record);
}

// A deleted record whose name no listed entry carries focuses nothing; of
// several entries of one name the first in the list is focused.
// A catalogue with host paths lists host names: there the line is the one
// of the record itself.
void search::FocusEntryByName(TWorkspace& app, int32_t record) {
  DbfGoto(*app.DatabaseTable, record);
  const int index =
      IsExtendedCatalogue(*app.DatabaseTable)
          ? FindLineOfRecord(*app.EntryList, static_cast<uint16_t>(record))
          : FindLineOfName(*app.EntryList, DbfGetField(*app.DatabaseTable, CatalogField::Name));
  if (index != kNoLine) FocusEntry(app, index);
}
