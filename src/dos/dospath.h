// Parsing DOS path text, without touching the host: drive, root, components,
// "." and "..". Kept pure so it can be table-tested and fuzzed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "dos/textrules.h"  // the case rule of TPathPart::upper

namespace dos {

struct TDosPath {
  char drive = 0;                  // upper-case letter, 0 when none was given
  bool absolute = false;           // a separator follows the drive
  bool trailingSeparator = false;  // "C:\BILDER\": no name after the last separator
  std::vector<std::string> parts;  // components as given (CP437)
};

// 0, or dosPathNotFound for a bad drive part (":" not after one letter), an
// empty component in the middle ("A\\B"), or a control character.
int ParseDosPath(std::string_view text, TDosPath& out);

// One component of a normalised path.
struct TPathPart {
  std::string upper;  // as matched: a-z upper-cased, trailing dots dropped
  std::string given;  // as written, trailing dots dropped: the name a new file gets
};

// One plain name ("FOTO.GIF"; not ".", ".." or all dots, no separator, ":"
// or control character) as NormaliseDosPath gives it. false, and out as it
// was, for anything else.
bool NormalisePlainName(std::string_view name, TPathPart& out);

// Applies the current directory (for a relative path), "." and ".." and gives
// the components from the drive's root. 0, or dosPathNotFound for ".." above
// the root or a component of three or more dots.
int NormaliseDosPath(const TDosPath& path, const std::vector<std::string>& currentDir,
                     std::vector<TPathPart>& out);

bool HasWildcard(std::string_view text);

// A path as the user typed it, with every "/" turned into "\": both
// separate, and the layer and the program store "\" only.
std::string WithDosSeparators(std::string_view typed);

// Where the last name of a DOS path begins, just after the last of the
// separators (0 when there is none): path.substr(0, n) is the directory with
// its separator, path.substr(n) the name. As typed, "\" and "/" separate and
// a drive's ":" ends its part ("A:FOTO.GIF"); a ":" anywhere else makes no
// path the layer resolves, so any ":" counts.
inline constexpr std::string_view kTypedSeparators = "\\/:";
// As the layer writes a path ("\" only) and the scan's entries store it: a
// "/" there is a byte of a name.
inline constexpr std::string_view kWrittenSeparators = "\\:";
size_t DosNameStart(std::string_view path, std::string_view separators = kTypedSeparators);

// "C:\" + parts joined by "\".
std::string JoinDosPath(char drive, const std::vector<std::string>& parts);

}  // namespace dos
