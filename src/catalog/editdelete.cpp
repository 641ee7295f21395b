// Changing and deleting the focused entry. Both write into the table file at
// once (a changed entry as one whole record); a write the file refuses
// (read-only table, disk error) is reported, and the list then shows what
// the file holds.
#include "catalog/catalog.h"
#include "catalog/handlers.h"
#include "dos/cp437.h"
#include "entry/catalogschema.h"
#include "entry/entryline.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/listbox.h"
#include "tv/msgbox.h"
#include "workspace/workspace.h"

void catalog::EditEntry(TWorkspace& app) {
  const int index = app.FocusedIndex();
  const std::string line = app.FocusedEntryLine();
  const uint16_t record = EntryLineRecord(line);
  EntryRecord entry = ReadEntry(*app.DatabaseTable, line);
  if (app.RunRecordDialog("Datensatz ändern"_cp, entry) == tv::cmCancel) return;

  // The table must still stand on the entry's own record. The record is
  // written whole or not at all.
  if (app.DatabaseTable->CurrentRecord != record || !WriteEntry(*app.DatabaseTable, entry)) {
    tv::MessageBox("Kann " + EntryLineTrimmedName(line) + " nicht ändern !"_cp,
                   tv::mfError | tv::mfOKButton);
    return;
  }
  // A host name line from the record as it now is in the file: the edit may
  // have emptied its path.
  TDbfTable& table = *app.DatabaseTable;
  if (IsExtendedCatalogue(table)) DbfGoto(table, record);
  app.EntryList->AtPut(index, IsExtendedCatalogue(table) ? EntryLineOfRecord(table, record)
                                                         : MakeEntryLine(entry.Name.Str(), record));
  app.DatabaseWindow->DrawView();
}

void catalog::DeleteEntry(TWorkspace& app) {
  const int index = app.FocusedIndex();
  const std::string line = app.FocusedEntryLine();
  const uint16_t record = EntryLineRecord(line);
  const std::string name = EntryLineTrimmedName(line);
  DbfGoto(*app.DatabaseTable, record);
  if (tv::MessageBox("Wollen Sie " + name + " wirklich löschen ?"_cp,
                     tv::mfConfirmation | tv::mfYesButton | tv::mfNoButton) != tv::cmYes)
    return;

  if (app.DatabaseTable->CurrentRecord == record) DbfDelete(*app.DatabaseTable);
  if (app.DatabaseTable->CurrentRecord != record || DbfResult != dbfOk) {
    tv::MessageBox("Kann " + name + " nicht löschen !"_cp, tv::mfError | tv::mfOKButton);
    return;
  }
  app.EntryListBox->SetRange(app.EntryListBox->range - 1);
  app.EntryList->AtFree(index);
  app.DatabaseWindow->DrawView();
  app.ShowEntryCount();
}
