// Opening a catalogue: the file dialog, the existence test and the loader
// that fills the entry list.
#include <cstdio>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/handlers.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/lockfile.h"
#include "entry/catalogschema.h"
#include "entry/entryline.h"
#include "tv/collection.h"
#include "tv/dialog.h"
#include "tv/listbox.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "workspace/progress.h"
#include "workspace/workspace.h"

namespace {

std::string RightAligned5(int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%5d", number);
  return digits;
}

}  // namespace

std::vector<std::string> CollectEntryLines(TDbfTable& table, TProgressWindow& progress) {
  std::vector<std::string> lines;
  // The count as the terminal shows it: drawn at the first record, then when
  // it changed and a frame is due, since anything drawn in between would
  // never reach the screen.
  bool first = true;
  size_t shown = 0;
  ForEachListedRecord(
      table,
      [&](int32_t n) {
        lines.push_back(EntryLineOfRecord(table, static_cast<uint16_t>(n)));
      },
      [&](int32_t) {
        if (first || (lines.size() != shown && tv::TProgram::FrameDue())) {
          first = false;
          shown = lines.size();
          progress.ShowRecord(static_cast<long>(shown));
        }
      });
  return lines;
}

void catalog::OpenDatabase(TWorkspace& app) {
  std::string name;
  if (ChooseCatalogFile("Datei laden", "Dateiname :", name)) {
    if (FileExists(name))
      LoadDatabase(app, name);
    else
      tv::MessageBox(name + " existiert nicht !", tv::mfError | tv::mfOKButton);
  }
  app.ShowEntryCount();
}

bool catalog::FileExists(const std::string& name) {
  dos::TSearchRec found;
  return dos::FindFirst(name, dos::faAnyFile, found, dos::TFindDetail::NamesOnly) == 0;
}

void catalog::LoadDatabase(TWorkspace& app, const std::string& fileName) {
  CloseDatabase(app);
  DbfOpen(*app.DatabaseTable, fileName);
  // Not a table at all (unreadable, not of the table kind): nothing is open,
  // so no entry can be added to a table that is not there.
  if (!app.DatabaseTable->TableFile.IsOpen()) {
    ReportCannotOpen(fileName);
    return;
  }
  // One program per catalogue: a table another program holds is left to it,
  // untouched.
  DbfLock(*app.DatabaseTable);
  if (const int16_t locked = DbfResult; locked != dbfOk) {
    DbfClose(*app.DatabaseTable);
    if (locked == dos::dosLockViolation)
      ReportCatalogueInUse(fileName);
    else
      ReportCannotOpen(fileName);
    return;
  }
  ListOpenedCatalogue(app, fileName);
}

void ListOpenedCatalogue(TWorkspace& app, const std::string& fileName) {
  app.DatabaseFileName = fileName;
  app.DatabaseOpen = true;

  std::vector<std::string> lines;
  {
    TProgressWindow progress;
    lines = CollectEntryLines(*app.DatabaseTable, progress);
  }
  // Sorted once and merged in: the list is the same as after inserting the
  // lines one by one in the order found.
  const int loaded = static_cast<int>(lines.size());
  app.EntryList->InsertAll(std::move(lines));
  app.ShowHostNames(IsExtendedCatalogue(*app.DatabaseTable));

  tv::MessageBox("Die Datei " + fileName + " enthält "_cp + RightAligned5(loaded) + " Datensätze."_cp,
                 tv::mfInformation | tv::mfOKButton);
  app.EntryListBox->SetRange(loaded);
  app.DatabaseWindow->DrawView();
}

void ReportCannotOpen(const std::string& fileName) {
  tv::MessageBox("Kann " + fileName + " nicht öffnen !"_cp, tv::mfError | tv::mfOKButton);
}

void ReportCatalogueInUse(const std::string& fileName) {
  std::string text = "Die Datei " + fileName + " wird schon von einem anderen Programm benutzt !";
  // A program on another host holds it through the lock file beside it.
  const std::string host = dos::LockFileHostOf(fileName);
  if (!host.empty()) text += "\nRechner: " + host;
  tv::MessageBox(text, tv::mfError | tv::mfOKButton);
}
