// "DBF-Import": the records of another table file, even one whose fields are
// named otherwise, through the mapping the user gives in "Feldnamen der
// Datenbank".
#include <memory>

#include "catalog/catalog.h"
#include "dbf/dbfwalk.h"
#include "dos/cp437.h"
#include "exchange/exchange.h"
#include "exchange/handlers.h"
#include "tv/button.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/listbox.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "tv/statictext.h"
#include "workspace/commandchecks.h"
#include "workspace/progress.h"
#include "workspace/workspace.h"

using tv::TRect;

namespace {

// Has to agree with the TPString<10> of TFieldMapping, as the dialog exchanges its input lines
// with that record.
constexpr int kMappingNameLength = 10;

// One line of the dialog, in coordinates relative to the dialog's own corner. The tildes in the
// text enclose the label's shortcut letter.
struct TMappingRow {
  TRect input;
  TRect label;
  const char* text;  // UTF-8
};

// Row n holds the mapping of ExchangeFieldNames[n].
const TMappingRow kMappingRows[ExchangeFieldCount] = {
    {TRect(23, 8, 35, 9), TRect(3, 8, 15, 9), "~D~ateiname :"},
    {TRect(23, 9, 35, 10), TRect(3, 9, 17, 10), "~V~erzeichnis :"},
    {TRect(23, 10, 35, 11), TRect(3, 10, 11, 11), "~G~röße :"},
    {TRect(23, 11, 35, 12), TRect(3, 11, 17, 12), "Daten~t~räger :"},
    {TRect(23, 12, 35, 13), TRect(3, 12, 9, 13), "~B~ox :"},
    {TRect(23, 13, 35, 14), TRect(3, 13, 15, 14), "~A~uflösung :"},
    {TRect(23, 14, 35, 15), TRect(3, 14, 12, 15), "~F~arben :"},
    {TRect(23, 15, 35, 16), TRect(3, 15, 9, 16), "~T~yp :"},
    {TRect(23, 16, 35, 17), TRect(3, 16, 17, 17), "~B~emerkungen :"},
};

struct TTextRow {
  TRect bounds;
  const char* text;
};

const TTextRow kExplanation[] = {
    {TRect(4, 2, 36, 3), "Bitte geben Sie hier ein, welche"},
    {TRect(4, 3, 35, 4), "Namen die entsprechenden Felder"},
    {TRect(4, 4, 32, 5), "in der zu lesenden Datenbank"},
    {TRect(4, 5, 34, 6), "haben (Standardwerte - Zedoz-"},
    {TRect(4, 6, 20, 7), "dex-Datenbank)."},
};

// A name of the mapping that is a field of the table.
bool HasField(const TDbfTable& table, std::string_view name) {
  // An input line the user cleared names no field, so its value stays empty in the import.
  if (name.empty()) return false;
  DbfFindField(table, name);
  // The lookup answers through globals: DbfResult for success and, on a hit, DbfFieldIndex for the
  // number, which ForeignFieldNumbers reads right after this call.
  return DbfResult == dbfOk;
}

// The refusal of a foreign table that is the open catalogue itself.
std::string ForeignIsCatalogueText(const std::string& fileName) {
  return "Die Datei " + fileName + " ist die geöffnete Datenbank !"_cp;
}

}  // namespace

TFieldMapping DefaultFieldMapping() {
  TFieldMapping mapping;
  for (int i = 0; i < ExchangeFieldCount; ++i) mapping.Names[i] = ExchangeFieldNames[i];
  return mapping;
}

// The input lines are inserted in the order of kMappingRows, which is that of
// TFieldMapping::Names: SetData and GetData match the record to the controls by position, so a row
// moved here alone would swap two mappings. The caller owns the dialog.
tv::TDialog* MakeFieldMappingDialog() {
  auto* dialog = new tv::TDialog(TRect(19, 1, 58, 22), "Feldnamen der Datenbank");
  tv::TInputLine* first = nullptr;
  for (const TMappingRow& row : kMappingRows) {
    auto* input = new tv::TInputLine(row.input, kMappingNameLength);
    dialog->Insert(input);
    dialog->Insert(new tv::TLabel(row.label, dos::Cp437FromUtf8(row.text), input));
    if (first == nullptr) first = input;
  }
  dialog->Insert(new tv::TButton(TRect(3, 18, 18, 20), "~O~K", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(22, 18, 35, 20), "Abbruc~h~", tv::cmCancel, tv::bfNormal));
  for (const TTextRow& row : kExplanation)
    dialog->Insert(new tv::TStaticText(row.bounds, dos::Cp437FromUtf8(row.text)));
  first->Select();
  return dialog;
}

// Walks the rows of the schema rather than those of the dialog, so extra fields are found as well.
// If the mapping names DATEI for the file name and DATEI is field 3 of the foreign table, the NAME
// row gets 3; a name not found leaves the 0 set at the start, which is no field number since those
// begin at 1.
TEntryFieldNumbers ForeignFieldNumbers(const TDbfTable& foreign, const TFieldMapping& mapping) {
  TEntryFieldNumbers fields{};
  for (size_t row = 0; row < CatalogFields.size(); ++row) {
    const int place = CatalogFields[row].Place;
    const std::string name = place != NoDialogPlace ? mapping.Names[place].Str() : std::string(CatalogFields[row].Name);
    if (HasField(foreign, name)) fields[row] = DbfFieldIndex;
  }
  return fields;
}

// The views hold only while the foreign table stays on this record, so the values have to be
// stored before the walk moves on.
TCatalogValues ImportedValues(const TDbfTable& foreign, const TEntryFieldNumbers& fields) {
  TCatalogValues values{};
  for (size_t row = 0; row < CatalogFields.size(); ++row)
    if (fields[row] != 0) values[row] = DbfFieldTextAt(foreign, fields[row]);
  return values;
}

namespace {

// The result starts as Stored and changes only when a store fails, so an empty table and a run
// ended by the limit both count as success.
TStoreResult StoreForeignRecords(TDbfTable& foreign, const TFieldMapping& mapping, TDbfTable& catalogue,
                                 std::vector<std::string>& lines, int& counter,
                                 const TRecordProgress& onRecord) {
  // A record the file does not hold is no record to take over.
  TStoreResult stored = TStoreResult::Stored;
  const TEntryFieldNumbers from = ForeignFieldNumbers(foreign, mapping);
  const TEntryFieldNumbers into = EntryFieldNumbersOf(catalogue);
  DbfForEachLive(
      foreign, DbfAllRecords(foreign, TDbfDirection::Backwards),
      [&](int32_t) {
        // Returning false ends the walk. The counter begins with the entries already listed, so
        // the limit covers old and new together: with 9998 listed, two records are taken and the
        // third finds 10000 and stops.
        if (counter >= MaxImportedEntries) return false;
        stored = StoreImportedEntry(catalogue, into, lines, ImportedValues(foreign, from));
        if (stored != TStoreResult::Stored) return false;
        // Counted only after the record was stored, so a refused one does not show in the final
        // message.
        ++counter;
        return true;
      },
      TDbfWalkHooks{.reached = [&](int32_t) { onRecord(counter); }});
  return stored;
}

}  // namespace

TStoreResult ImportForeignRecords(TDbfTable& foreign, const TFieldMapping& mapping,
                                  TDbfTable& catalogue, tv::TStringCollection& list, int& counter,
                                  const TRecordProgress& onRecord) {
  // The entry lines go into the list together when the run ends, sorted
  // once, also when it ends early.
  std::vector<std::string> lines;
  const TStoreResult stored = StoreForeignRecords(foreign, mapping, catalogue, lines, counter, onRecord);
  list.InsertAll(std::move(lines));
  return stored;
}

void exchange::DbfImport(TWorkspace& app) {
  if (!PassesChecks(app, TCommandChecks::Open)) return;
  std::string fileName;
  if (ChooseCatalogFile("Datei laden", "Dateiname :", fileName)) {
    std::unique_ptr<tv::TDialog> dialog(MakeFieldMappingDialog());
    TFieldMapping mapping = DefaultFieldMapping();
    dialog->SetData(&mapping);
    // Whatever ends the dialog other than cmCancel starts the import, and the mapping is read back
    // before the dialog is destroyed.
    if (tv::TProgram::deskTop->ExecView(dialog.get()) != tv::cmCancel) {
      dialog->GetData(&mapping);
      ImportForeignTable(app, fileName, mapping);
    }
  }
  // Also reached when either dialog was cancelled.
  app.ShowEntryCount();
}

void exchange::ImportForeignTable(TWorkspace& app, const std::string& fileName,
                                  const TFieldMapping& mapping) {
  // An unreadable file leaves the handle without records: nothing is taken
  // over and the count stays.
  auto foreign = std::make_unique<TDbfTable>();
  DbfOpenReadOnly(*foreign, fileName);
  // The catalogue itself, under any of its names, would be read while it
  // grows: nothing is taken over.
  if (foreign->TableFile.IsSameFile(app.DatabaseTable->TableFile)) {
    // Closed before the message, so the second handle on the catalogue is not kept open while the
    // box waits for the user.
    DbfClose(*foreign);
    tv::MessageBox(ForeignIsCatalogueText(fileName), tv::mfError | tv::mfOKButton);
    return;
  }
  // Kept apart from the list, which gets its new lines only when the run ends; until then this is
  // the running total that the progress window shows.
  int counter = app.EntryList->Count();
  TStoreResult result;
  {
    // The inner block takes the progress window down before the message boxes appear.
    TProgressWindow progress;
    result = ImportForeignRecords(*foreign, mapping, *app.DatabaseTable, *app.EntryList, counter,
                                  [&](int32_t n) { progress.ShowRecordWhenSeen(n); });
  }
  // Says nothing after a full run. After an early stop the count still follows, as the records
  // stored until then remain in the catalogue.
  ReportStoreResult(result);
  tv::MessageBox(ImportedCountText(counter), tv::mfInformation | tv::mfOKButton);
  // The list box keeps its own range, so it has to learn the new length before the window is drawn
  // again.
  app.EntryListBox->SetRange(app.EntryList->Count());
  app.DatabaseWindow->DrawView();
  DbfClose(*foreign);
}
