// "Datei suchen": focuses the first entry whose name contains a typed piece.
// It looks at the entry list only, never at the table; in a catalogue with
// host paths, whose list shows host names, it looks at each entry's NAME and
// host name in its record.
#include <memory>

#include "dos/dospath.h"
#include "dos/hostpathtext.h"
#include "entry/catalogschema.h"
#include "entry/entryline.h"
#include "search/finding.h"
#include "search/handlers.h"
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
#include "workspace/workspace.h"

namespace {

// Built anew for every search, so its text starts empty every time.
std::unique_ptr<tv::TDialog> MakeFindFileDialog(tv::TInputLine*& input) {
  auto dialog = std::make_unique<tv::TDialog>(tv::TRect(20, 7, 60, 14), "Datei suchen");
  input = new tv::TInputLine(tv::TRect(20, 2, 35, 3), 12);
  dialog->Insert(input);
  dialog->Insert(new tv::TLabel(tv::TRect(5, 2, 20, 3), "~S~uche nach :", input));
  dialog->Insert(new tv::TButton(tv::TRect(5, 4, 18, 6), "~O~K", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(tv::TRect(23, 4, 36, 6), "Abbruc~h~", tv::cmCancel, tv::bfNormal));
  input->Select();
  return dialog;
}

// The first line, in list order, whose record's NAME or host name holds
// the piece.
int FindHostNamePiece(TWorkspace& app, std::string_view piece) {
  TDbfTable& table = *app.DatabaseTable;
  for (int i = 0; i < app.EntryList->Count(); ++i) {
    DbfGoto(table, EntryLineRecord(app.EntryList->At(i)));
    if (DbfResult != dbfOk) continue;
    const std::string_view hostPath = DbfFieldText(table, CatalogField::HostPath);
    if (NameHasPiece(DbfFieldText(table, CatalogField::Name),
                     dos::LastNameOfHostPathText(hostPath), piece))
      return i;
  }
  return kNoLine;
}

}  // namespace

void search::FindFile(TWorkspace& app) {
  tv::TInputLine* input = nullptr;
  const std::unique_ptr<tv::TDialog> dialog = MakeFindFileDialog(input);
  if (tv::TProgram::deskTop->ExecView(dialog.get()) == tv::cmCancel) return;
  const std::string text = dos::UpperAscii(input->data);
  const int index = IsExtendedCatalogue(*app.DatabaseTable)
                        ? FindHostNamePiece(app, input->data)
                        : FindNameColumn(*app.EntryList, text);
  if (index == kNoLine)
    tv::MessageBox(text + " nicht gefunden !", tv::mfError | tv::mfOKButton);
  else
    FocusEntry(app, index);
}

void search::FocusEntry(TWorkspace& app, int index) {
  app.EntryListBox->FocusItem(index);
  app.DatabaseWindow->DrawView();
}
