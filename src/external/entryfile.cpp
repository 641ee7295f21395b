/*
 * Turns a catalogue entry into the file to open and the name to show for it. EntryFileOf decodes
 * the host path, has IsPathBelowRoot check it, and only then walks the directories; an early
 * return leaves path empty but shown filled.
 */
#include "external/entryfile.h"

#include <charconv>

#include "dos/hostname.h"
#include "dos/hostpathtext.h"
#include "dos/textrules.h"
#include "external/medium.h"

bool IsPathBelowRoot(std::string_view hostPath) {
  if (hostPath.empty()) return false;
  size_t begin = 0;
  while (true) {
    const size_t slash = hostPath.find('/', begin);
    // For the last name slash is npos; the huge count is cut to the rest of the text.
    const std::string_view name = hostPath.substr(begin, slash - begin);
    if (!dos::IsPlainHostName(std::string(name))) return false;
    if (slash == std::string_view::npos) return true;
    begin = slash + 1;
  }
}

TEntryFile EntryFileOf(const TPicturePlace& place, std::string_view hostPathText, char currentDrive) {
  const std::string_view text = dos::WithoutTrailingBlanks(hostPathText);
  if (text.empty()) return {place.path, place.path};
  const char drive = PictureDriveOf(place.path, currentDrive);
  TEntryFile file;
  file.shown = std::string(1, drive) + ":\\" + std::string(text);
  for (char& c : file.shown)
    if (c == '/') c = '\\';
  // The check below needs the decoded text, because those are the names the walk uses.
  const std::string hostPath = dos::DecodeHostPathText(text);
  if (!IsPathBelowRoot(hostPath)) return file;
  // Name by name from the root, each as the drive presents it: the layer
  // then finds the file as it finds any other, links judged by the bounds
  // of the drive.
  std::string dosPath = std::string(1, drive) + ":\\";
  size_t begin = 0;
  while (begin <= hostPath.size()) {
    const size_t slash = hostPath.find('/', begin);
    const std::string name = hostPath.substr(begin, slash - begin);
    std::string next;
    // Each step needs the DOS path of the directory before it: for "FOTOS/a.gif" on A:, FOTOS is
    // looked up in "A:\" and a.gif in the result plus a backslash.
    if (dos::DosPathOfHostName(dosPath, name, next) != 0) return file;
    dosPath = std::move(next);
    if (slash == std::string::npos) break;
    dosPath += '\\';
    begin = slash + 1;
  }
  file.path = std::move(dosPath);
  return file;
}

std::string CataloguedLength(std::string_view size, std::string_view bytes) {
  const std::string_view digits = dos::WithoutBlanksAround(bytes);
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text must be one number: "1783" is taken, while "1783x", "0" or a value beyond 64
  // bits falls back to size.
  if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size() && value > 0)
    return std::string(digits);
  return std::string(size);
}
