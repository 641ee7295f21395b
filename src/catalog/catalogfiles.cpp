// The catalogue file dialog and the wait behind a notice.

#include "catalog/catalog.h"
#include "dos/clock.h"
#include "workspace/filechoice.h"
#include "tv/program.h"

namespace {

constexpr const char* kCatalogWildCard = "*.DBF";

}  // namespace

bool ChooseCatalogFile(const std::string& title, const std::string& inputName,
                       std::string& fileName) {
  return ChooseFile(kCatalogWildCard, title, inputName, fileName);
}

void WaitWithNotice(unsigned ms) {
  if (tv::TProgram::application != nullptr) tv::TProgram::application->Flush();
  dos::Clock().Delay(ms);
}
