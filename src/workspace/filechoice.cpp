/*
 * Runs a new modal file dialog on the desktop for each choice and copies the name out before
 * destroying the dialog that holds it.
 */
#include "workspace/filechoice.h"

#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/filedialog.h"
#include "tv/program.h"

bool ChooseFile(const std::string& wildCard, const std::string& title,
                const std::string& inputName, std::string& fileName) {
  auto* dialog = new tv::TFileDialog(wildCard, title, inputName, tv::fdOKButton,
                                     FileDialogHistoryId);
  const bool chosen = tv::TProgram::deskTop->ExecView(dialog) != tv::cmCancel;
  if (chosen) dialog->GetFileName(fileName);
  tv::Destroy(dialog);
  return chosen;
}
