// The catalogue file dialog and the wait behind a notice.

#include "catalog/catalog.h"
#include "dos/clock.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/filedialog.h"
#include "tv/program.h"

namespace {

constexpr const char* kCatalogWildCard = "*.DBF";
constexpr uint16_t kFileHistoryId = 102;  // shared by all file dialogs of the program

}  // namespace

bool ChooseCatalogFile(const std::string& title, const std::string& inputName,
                       std::string& fileName) {
  auto* dialog = new tv::TFileDialog(kCatalogWildCard, title, inputName, tv::fdOKButton,
                                     kFileHistoryId);
  const bool chosen = tv::TProgram::deskTop->ExecView(dialog) != tv::cmCancel;
  if (chosen) dialog->GetFileName(fileName);
  tv::Destroy(dialog);
  return chosen;
}

void WaitWithNotice(unsigned ms) {
  if (tv::TProgram::application != nullptr) tv::TProgram::application->Flush();
  dos::Clock().Delay(ms);
}
