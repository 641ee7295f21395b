// The "Informationen" dialog: all nine values of the focused entry, shown
// and never edited.
#include <memory>

#include "catalog/catalog.h"
#include "catalog/handlers.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/program.h"
#include "workspace/workspace.h"

void catalog::EntryInfo(TWorkspace& app) {
  ShowEntryInfo(app, ReadEntry(*app.DatabaseTable, app.FocusedEntryLine()));
}

void catalog::ShowEntryInfo(TWorkspace& app, const EntryRecord& record) {
  auto dialog = std::make_unique<tv::TDialog>(tv::TRect(10, 3, 70, 19), "Informationen");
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
  dialog->Insert(new tv::TButton(tv::TRect(20, 13, 40, 15), "~O~K", tv::cmOK, tv::bfDefault));
  dialog->SetData(&record);
  tv::TProgram::deskTop->ExecView(dialog.get());
}
