// Parsing DOS path text, without touching the host: drive, root, components,
// "." and "..". Kept pure so it can be table-tested and fuzzed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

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

// a-z to A-Z, nothing else (the layer's own case rule).
std::string UpperAscii(std::string_view text);
// Whether text, upper-cased by that rule, is upper (itself upper case).
bool EqualsUpperAscii(std::string_view text, std::string_view upper);

bool HasWildcard(std::string_view text);

// A path as the user typed it, with every "/" turned into "\": both
// separate, and the layer and the program store "\" only.
std::string WithDosSeparators(std::string_view typed);

// "C:\" + parts joined by "\".
std::string JoinDosPath(char drive, const std::vector<std::string>& parts);

}  // namespace dos
