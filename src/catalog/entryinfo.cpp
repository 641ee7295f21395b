// The "Informationen" dialog: all nine values of the focused entry, shown
// and never edited; in a catalogue with host paths the file's facts below
// them, one line each.
#include <algorithm>
#include <memory>

#include "catalog/catalog.h"
#include "catalog/handlers.h"
#include "dos/cp437.h"
#include "entry/catalogschema.h"
#include "entry/entryfacts.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/statictext.h"
#include "workspace/databasewindow.h"
#include "workspace/workspace.h"

namespace {

// The dialog with the facts: the classic lines in their places, the facts
// from the line below the remark, the OK button beside the short numbers;
// 23 lines high, so it fits the desktop of an 80 x 25 terminal.
constexpr int kFactsWidth = 78, kFactsHeight = 23, kFirstFactRow = 12;
constexpr int kFactLabelX = 4, kFactValueX = 20, kFactValueEnd = kFactsWidth - 2;

tv::TRect FactsDialogBounds() {
  const tv::TPoint desk = tv::TProgram::deskTop->size;
  const int x = std::max(0, (desk.x - kFactsWidth) / 2);
  const int y = std::max(0, (desk.y - kFactsHeight) / 2);
  return tv::TRect(x, y, x + kFactsWidth, y + kFactsHeight);
}

void InsertFactLines(tv::TDialog& dialog, const std::vector<TFactLine>& facts) {
  int row = kFirstFactRow;
  for (const TFactLine& fact : facts) {
    dialog.Insert(new tv::TStaticText(tv::TRect(kFactLabelX, row, kFactValueX - 1, row + 1),
                                      dos::Cp437FromUtf8(fact.label)));
    dialog.Insert(new tv::TStaticText(tv::TRect(kFactValueX, row, kFactValueEnd, row + 1),
                                      NameInColumn(fact.value, kFactValueEnd - kFactValueX)));
    ++row;
  }
}

}  // namespace

void catalog::EntryInfo(TWorkspace& app) {
  TDbfTable& table = *app.DatabaseTable;
  const EntryRecord record = ReadEntry(table, app.FocusedEntryLine());
  if (IsExtendedCatalogue(table))
    ShowEntryInfo(app, record, FactLinesOfRecord(table));
  else
    ShowEntryInfo(app, record);
}

void catalog::ShowEntryInfo(TWorkspace& app, const EntryRecord& record,
                            const std::vector<TFactLine>& facts) {
  auto dialog = std::make_unique<tv::TDialog>(
      facts.empty() ? tv::TRect(10, 3, 70, 19) : FactsDialogBounds(), "Informationen");
  // The record dialog's input lines and labels, taken over one by one so the
  // two dialogs cannot drift apart; here no line can get the focus.
  tv::TInputLine* lastInput = nullptr;
  for (tv::TView* view : app.RecordDialog->Children()) {
    if (auto* input = dynamic_cast<tv::TInputLine*>(view)) {
      lastInput = new tv::TInputLine(input->GetBounds(), input->maxLen);
      lastInput->options &= static_cast<uint16_t>(~tv::ofSelectable);
      dialog->Insert(lastInput);
    } else if (auto* label = dynamic_cast<tv::TLabel*>(view)) {
      dialog->Insert(new tv::TLabel(label->GetBounds(), label->GetText(), lastInput));
    }
  }
  if (facts.empty()) {
    dialog->Insert(new tv::TButton(tv::TRect(20, 13, 40, 15), "~O~K", tv::cmOK, tv::bfDefault));
  } else {
    InsertFactLines(*dialog, facts);
    dialog->Insert(new tv::TButton(tv::TRect(56, 14, 72, 16), "~O~K", tv::cmOK, tv::bfDefault));
  }
  dialog->SetData(&record);
  tv::TProgram::deskTop->ExecView(dialog.get());
}
