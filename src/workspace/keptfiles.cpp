// The files of the program that no writer writes into, whatever name the
// writer was given for its target.
#include "workspace/workspace.h"

bool TWorkspace::IsCatalogueOrForm(const dos::TBlockFile& opened) const {
  return opened.IsSameFile(DatabaseTable->TableFile) || opened.IsSameFileAs(FormFileName);
}
