// Changing and deleting the focused entry. Both write into the table file at
// once (a changed entry as one whole record); a write the file refuses
// (read-only table, disk error) is reported, and the list then shows what
// the file holds.
#include "catalog/catalog.h"
#include "dos/cp437.h"
#include "app/app.h"
#include "entry/entryline.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/listbox.h"
#include "tv/msgbox.h"

void TCatalogApp::EditEntry() {
  const int index = FocusedIndex();
  const std::string line = FocusedEntryLine();
  const uint16_t record = EntryLineRecord(line);
  EntryRecord entry = ReadEntry(*DatabaseTable, line);
  if (RunRecordDialog("Datensatz ändern"_cp, entry) == tv::cmCancel) return;

  // The table must still stand on the entry's own record. The record is
  // written whole or not at all.
  if (DatabaseTable->CurrentRecord != record || !WriteEntry(*DatabaseTable, entry)) {
    tv::MessageBox("Kann " + EntryLineTrimmedName(line) + " nicht ändern !"_cp,
                   tv::mfError | tv::mfOKButton);
    return;
  }
  EntryList->AtPut(index, MakeEntryLine(entry.Name.Str(), record));
  DatabaseWindow->DrawView();
}

void TCatalogApp::DeleteEntry() {
  const int index = FocusedIndex();
  const std::string line = FocusedEntryLine();
  const uint16_t record = EntryLineRecord(line);
  const std::string name = EntryLineTrimmedName(line);
  DbfGoto(*DatabaseTable, record);
  if (tv::MessageBox("Wollen Sie " + name + " wirklich löschen ?"_cp,
                     tv::mfConfirmation | tv::mfYesButton | tv::mfNoButton) != tv::cmYes)
    return;

  if (DatabaseTable->CurrentRecord == record) DbfDelete(*DatabaseTable);
  if (DatabaseTable->CurrentRecord != record || DbfResult != dbfOk) {
    tv::MessageBox("Kann " + name + " nicht löschen !"_cp, tv::mfError | tv::mfOKButton);
    return;
  }
  EntryListBox->SetRange(EntryListBox->range - 1);
  EntryList->AtFree(index);
  DatabaseWindow->DrawView();
  ShowEntryCount();
}
