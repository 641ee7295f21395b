// The output options dialog and the form-file choice.
#include "report/options.h"

#include <string>

#include "dos/cp437.h"
#include "report/handlers.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/radiobuttons.h"
#include "tv/statictext.h"
#include "workspace/filechoice.h"
#include "workspace/workspace.h"

using tv::TRect;

namespace {

constexpr const char* kFormWildCard = "*.FRM";

}  // namespace

// TOutputOptionsData holds the destination first and the file name second, and the radio buttons
// and input line are inserted in that same order. SetData and GetData pass the record as raw
// memory, so a change to one order needs the same change in the other.
std::unique_ptr<tv::TDialog> MakeOutputOptionsDialog() {
  auto dialog = std::make_unique<tv::TDialog>(TRect(20, 3, 56, 17), "Ausgabeoptionen");
  auto* destination = new tv::TRadioButtons(
      TRect(9, 5, 25, 8), {"~D~atei", "D~r~ucker", "~B~ildschirm"});
  dialog->Insert(destination);
  auto* fileName = new tv::TInputLine(TRect(16, 9, 33, 10), OutputFileNameMaxLength);
  dialog->Insert(fileName);
  dialog->Insert(new tv::TLabel(TRect(2, 9, 14, 10), "Datei~n~ame :", fileName));
  dialog->Insert(new tv::TStaticText(TRect(3, 2, 32, 3), "Wohin sollen die Daten ausge-"));
  dialog->Insert(new tv::TStaticText(TRect(3, 3, 17, 4), "geben werden ?"));
  dialog->Insert(new tv::TButton(TRect(3, 11, 17, 13), "   ~O~K   ", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(19, 11, 32, 13), "Abbruc~h~", tv::cmCancel, tv::bfNormal));
  // Selected after the last Insert, so that the focus starts on the destination rather than on a
  // control added later.
  destination->Select();
  return dialog;
}

// Works on a copy, so cancelling leaves both settings as they were. An empty file name is stored
// without complaint; OutputRun refuses it later, and only when the destination is a file.
void report::OutputOptions(TWorkspace& app) {
  std::unique_ptr<tv::TDialog> dialog = MakeOutputOptionsDialog();
  TOutputOptionsData data;
  data.destination = app.OutputDestination;
  data.fileName = app.OutputFileName;  // cut to what the input line holds
  dialog->SetData(&data);
  if (tv::TProgram::deskTop->ExecView(dialog.get()) != tv::cmCancel) {
    dialog->GetData(&data);
    app.OutputDestination = data.destination;
    app.OutputFileName = data.fileName.Str();
  }
}

void report::ChooseFormFile(TWorkspace& app) {
  ChooseFile(kFormWildCard, "Formulardatei", "Dateiname :", app.FormFileName);
}
