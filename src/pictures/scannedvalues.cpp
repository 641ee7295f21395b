/*
 * Turns what a scan finds into catalogue field texts, with the widths taken from the catalogue
 * schema. Size, resolution and colour figures are written out in full first and then pass one
 * width check that empties them when too long, whereas a directory is shortened only at a
 * separator.
 */
#include "pictures/scannedvalues.h"

#include "entry/catalogschema.h"
#include "dos/dospath.h"
#include "dos/find.h"

#include <cstdio>
#include <ctime>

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

// The result is a view into upperPath, so it must not outlive that text.
std::string_view ScannedDirOf(std::string_view upperPath) {
  return upperPath.substr(0, dos::DosNameStart(upperPath, dos::kWrittenSeparators));
}

bool ScannedDirFits(std::string_view path) {
  // Upper-casing keeps the length: the directory's length is the path's up
  // to its name.
  return ScannedDirOf(path).size() <= CatalogFieldWidth(CatalogField::Dir);
}

std::string_view ScannedDirPrefix(std::string_view dir) {
  const size_t width = CatalogFieldWidth(CatalogField::Dir);
  if (dir.size() <= width) return dir;
  // Searching back from width - 1 leaves room for the separator itself. Were the width 10,
  // "C:\PICS\ANIMALS\" would give "C:\PICS\", 8 characters.
  const size_t lastSeparator = dir.rfind('\\', width - 1);
  return lastSeparator == std::string_view::npos ? std::string_view() : dir.substr(0, lastSeparator + 1);
}

std::string ScannedTimeText(int64_t seconds) {
  const dos::TDateTime local = dos::LocalDateTime(static_cast<time_t>(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.year, local.month,
                local.day, local.hour, local.minute, local.second);
  return text;
}
