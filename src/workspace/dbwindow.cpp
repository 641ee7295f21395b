// The database window with the entry list, and the record dialog that every
// handler showing or asking for a whole entry uses.
#include <array>
#include <memory>
#include <string>

#include "dos/cp437.h"
#include "tv/button.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/listbox.h"
#include "tv/program.h"
#include "tv/scrollbar.h"
#include "tv/statictext.h"
#include "workspace/commands.h"
#include "workspace/databasewindow.h"
#include "workspace/workspace.h"

using tv::TRect;

namespace {

// Both rectangles are relative to the dialog. The tildes in text mark the hot key, and
// MakeRecordDialog converts the text to CP437 before a label gets it.
struct TRecordLine {
  TRect input;
  TRect label;
  const char* text;  // UTF-8
};

// Line n is the input line of place n (EntryFields[n]), as wide as its field.
const auto kRecordLines = std::to_array<TRecordLine>({
    {TRect(20, 2, 34, 3), TRect(4, 2, 18, 3), "~N~ame:"},
    {TRect(20, 3, 55, 4), TRect(4, 3, 18, 4), "~V~erzeichnis:"},
    {TRect(39, 2, 49, 3), TRect(50, 2, 55, 3), "B~y~te"},
    {TRect(20, 5, 33, 6), TRect(4, 5, 18, 6), "~D~atenträger:"},
    {TRect(42, 5, 55, 6), TRect(35, 5, 40, 6), "~B~ox:"},
    {TRect(20, 7, 31, 8), TRect(4, 7, 18, 8), "~A~uflösung:"},
    {TRect(47, 7, 55, 8), TRect(35, 7, 43, 8), "~F~arben:"},
    {TRect(20, 9, 32, 10), TRect(4, 9, 15, 10), "~G~rafiktyp:"},
    {TRect(20, 11, 55, 12), TRect(4, 11, 17, 12), "Be~m~erkungen:"},
});
// MakeRecordDialog reads this table and EntryFields with the same place, so a line too many or too
// few must stop the build.
static_assert(std::tuple_size_v<decltype(kRecordLines)> == EntryFieldCount);

}  // namespace

void TWorkspace::MakeDatabaseWindow() {
  auto* window = new TDatabaseWindow();
  EntryListBox = window->list;
  StatusText = window->status;
  DatabaseWindow = window;

  // Writes through StatusText and DatabaseWindow, so both must be set before this call.
  ShowNoDatabaseStatus();
  // Without wfClose the window's Close() does not destroy it. The three pointers set above are
  // kept for the whole run and would dangle if it did.
  window->flags &= static_cast<uint8_t>(~tv::wfClose);
  // The box works on the collection the workspace owns, so EntryList has to be built before this
  // window.
  EntryListBox->NewList(EntryList.get());
  EntryListBox->Select();
  tv::TProgram::deskTop->Insert(window);
  window->Select();
}

void TWorkspace::MakeRecordDialog() {
  RecordDialog = std::make_unique<tv::TDialog>(TRect(10, 3, 70, 19), "");
  for (int place = 0; place < EntryFieldCount; ++place) {
    const TRecordLine& line = kRecordLines[place];
    // The input line comes first because its label is linked to it, and its limit is the length of
    // the field at the same place.
    auto* input = new tv::TInputLine(line.input, EntryFields[place].Length);
    RecordDialog->Insert(input);
    RecordDialog->Insert(new tv::TLabel(line.label, dos::Cp437FromUtf8(line.text), input));
  }
}

void TWorkspace::ShowHostNames(bool on) { DatabaseWindow->ShowHostNames(on); }

void TWorkspace::ShowNoDatabaseStatus() {
  StatusText->SetText("Keine Datenbank geladen.");
  DatabaseWindow->DrawView();
}

void TWorkspace::ShowEntryCount() {
  StatusText->SetText(std::to_string(EntryList->Count()) + " Dateien in der Datenbank.");
  DatabaseWindow->DrawView();
}

int TWorkspace::FocusedIndex() const { return EntryListBox->focused; }

// Needs at least one entry, since an empty list has no line at the focused index; PassesChecks
// with OpenEntries establishes that.
std::string TWorkspace::FocusedEntryLine() const { return EntryList->At(FocusedIndex()); }

uint16_t TWorkspace::RunRecordDialog(const std::string& title, EntryRecord& record) {
  auto* ok = new tv::TButton(TRect(10, 13, 25, 15), "~O~K", tv::cmOK, tv::bfDefault);
  auto* cancel = new tv::TButton(TRect(35, 13, 50, 15), "Abbruc~h~", tv::cmCancel, tv::bfNormal);
  RecordDialog->Insert(ok);
  RecordDialog->Insert(cancel);
  // The dialog also holds labels and buttons, so the search goes by type and stops at the first
  // input line.
  if (tv::TView* name = RecordDialog->FirstThat(
          [](tv::TView* v) { return dynamic_cast<tv::TInputLine*>(v) != nullptr; }))
    name->Select();
  RecordDialog->SetData(&record);
  RecordDialog->SetTitle(title);
  const uint16_t result = tv::TProgram::deskTop->ExecView(RecordDialog.get());
  // After a cancel record keeps the values it came with, whatever was typed; any other ending
  // command overwrites it.
  if (result != tv::cmCancel) RecordDialog->GetData(&record);
  // The dialog outlives the call, so buttons left inside would be joined by a second pair on the
  // next run.
  tv::Destroy(ok);
  tv::Destroy(cancel);
  return result;
}

// The box keeps its own range beside the collection's count, so both change together. EntryList
// accepts duplicates, so a line already present also counts: a range of 4 becomes 5.
void TWorkspace::AddEntryLine(const std::string& line) {
  EntryList->Insert(line);
  EntryListBox->SetRange(EntryListBox->range + 1);
}
