// How host names are presented: upper case (a-z only), CP437, 8.3. A host name
// keeps its own name when that is a valid short name unique in its directory
// once upper-cased. Any other gets an alias that depends on that name alone,
// so a catalogue entry keeps naming the same file while other files of its
// directory come and go: the first two characters of its base that a short
// name may hold, four base-36 characters of the FNV-1a hash of the whole host
// name, "~1" and up to three characters of its last extension
// ("Leuchtturm.gif" is "LE8TE8~1.GIF"). Only names of one directory that
// would get the same alias (or whose alias a real short name already is) are
// numbered on, "~2", "~3", ..., the later in host byte order the higher.
// The hash is part of what catalogues store: it never changes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// 1-8 characters, optionally "." and 1-3 characters; no blank, no control
// character, none of "*+,/:;<=>?[\]| and no further dot. Checks CP437 text as
// it stands (callers upper-case first).
bool IsValidShortName(std::string_view name);

// FNV-1a, 32 bits, over the bytes of a host name.
uint32_t HostNameHash(std::string_view hostName);

// The alias of a host name before any numbering on: what it is presented as
// unless its own name is a valid short name or another name of its directory
// comes first with the same alias.
std::string StableAlias(std::string_view hostName);

// Presented names for all host names (UTF-8 or any bytes) of one directory;
// result[i] belongs to hostNames[i]. A name that cannot get any alias (more
// than ten million alike) gets an empty string and is not listed.
std::vector<std::string> PresentNames(const std::vector<std::string>& hostNames);
void PresentNames(const std::vector<std::string_view>& hostNames, std::vector<std::string>& presented);

}  // namespace dos
