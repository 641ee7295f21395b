#include "pictures/scannedvalues.h"

#include "entry/catalogschema.h"
#include "dos/dospath.h"

namespace {

std::string WholeOrEmpty(std::string text, size_t width) {
  if (text.size() > width) text.clear();
  return text;
}

}  // namespace

std::string ScannedSizeText(uint64_t length) {
  return WholeOrEmpty(std::to_string(length), CatalogFieldWidth(CatalogField::Size));
}

std::string ScannedResolutionText(uint32_t width, uint32_t height) {
  return WholeOrEmpty(std::to_string(width) + "x" + std::to_string(height), CatalogFieldWidth(CatalogField::Res));
}

std::string ScannedColorsText(int32_t colors) {
  return WholeOrEmpty(std::to_string(colors), CatalogFieldWidth(CatalogField::Colors));
}

std::string_view ScannedDirOf(std::string_view upperPath) {
  return upperPath.substr(0, dos::DosNameStart(upperPath, dos::kWrittenSeparators));
}

bool ScannedDirFits(std::string_view path) {
  // Upper-casing keeps the length: the directory's length is the path's up
  // to its name.
  return ScannedDirOf(path).size() <= CatalogFieldWidth(CatalogField::Dir);
}
