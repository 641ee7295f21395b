// The catalogue file dialog.
#include "catalog/catalog.h"
#include "workspace/filechoice.h"

namespace {

constexpr const char* kCatalogWildCard = "*.DBF";

}  // namespace

// Adds only the fixed pattern, so the dialogs for opening and for creating list the same files.
bool ChooseCatalogFile(const std::string& title, const std::string& inputName,
                       std::string& fileName) {
  return ChooseFile(kCatalogWildCard, title, inputName, fileName);
}
