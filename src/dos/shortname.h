// How host names are presented: upper case (a-z only), CP437, 8.3. A host name
// keeps its own name when that is a valid short name unique in its directory
// once upper-cased; any other gets an alias "BASE~n.EXT", n counted from 1 over
// the directory's names in byte order, so aliases stay put while the
// directory does not change.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// 1-8 characters, optionally "." and 1-3 characters; no blank, no control
// character, none of "*+,/:;<=>?[\]| and no further dot. Checks CP437 text as
// it stands (callers upper-case first).
bool IsValidShortName(std::string_view name);

// Presented names for all host names (UTF-8 or any bytes) of one directory;
// result[i] belongs to hostNames[i]. A name that cannot get any alias (more
// than ten million alike) gets an empty string and is not listed.
std::vector<std::string> PresentNames(const std::vector<std::string>& hostNames);
void PresentNames(const std::vector<std::string_view>& hostNames, std::vector<std::string>& presented);

}  // namespace dos
