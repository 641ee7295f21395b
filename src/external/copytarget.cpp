// The target dialog of a picture copy; the target last confirmed is proposed.
#include "external/copytarget.h"

#include "external/handlers.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/program.h"
#include "workspace/workspace.h"

using tv::TRect;

// Asks for the target directory of a copy. AskCopyTarget fills the dialog's data record from
// app.CopyTargetDir, runs the dialog and, unless it is cancelled, stores the entered text back
// there and hands it to the caller. The input line and the record share CopyTargetLength and must
// keep the same size.
std::unique_ptr<tv::TDialog> MakeCopyTargetDialog() {
  auto dialog = std::make_unique<tv::TDialog>(TRect(16, 7, 65, 16), "Wohin kopieren ?");
  auto* target = new tv::TInputLine(TRect(24, 3, 46, 4), CopyTargetLength);
  dialog->Insert(target);
  dialog->Insert(new tv::TLabel(TRect(4, 3, 22, 4), "~Z~ielverzeichnis :", target));
  dialog->Insert(new tv::TButton(TRect(8, 5, 21, 7), "   ~O~K  ", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(27, 5, 40, 7), "Abbruc~h~", tv::cmCancel, tv::bfNormal));
  target->Select();
  return dialog;
}

bool external::AskCopyTarget(TWorkspace& app, std::string& target) {
  tv::TPString<CopyTargetLength> text(app.CopyTargetDir);
  // On cancel neither CopyTargetDir nor target is changed, so the earlier proposal survives. An
  // empty entry is accepted like any other.
  if (tv::TProgram::application->ExecuteDialog(MakeCopyTargetDialog().release(), &text) ==
      tv::cmCancel)
    return false;
  app.CopyTargetDir = text.Str();
  target = app.CopyTargetDir;
  return true;
}
