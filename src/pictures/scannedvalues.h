// The values a scan proposes for SIZE, RES and COLORS, and whether a found
// file's DOS directory has room in DIR. A figure that does not fit its field
// is left empty rather than cut: "16000x200" or "12000000" would be a wrong
// picture, while an empty field only says that the figure is not known here.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The file's length in digits, empty when SIZE cannot hold them all.
std::string ScannedSizeText(uint64_t length);
// "WIDTHxHEIGHT", empty when RES cannot hold it whole.
std::string ScannedResolutionText(uint32_t width, uint32_t height);
// The colour count in digits, empty when COLORS cannot hold them all.
std::string ScannedColorsText(int32_t colors);

// The upper-cased DOS directory of path (drive and trailing "\" included),
// as DIR would hold it.
std::string_view ScannedDirOf(std::string_view upperPath);
// Whether the DOS directory of path fits DIR whole.
bool ScannedDirFits(std::string_view path);
// The longest prefix of whole directories of dir (drive and trailing "\\"
// included) that DIR holds: dir itself when it fits.
std::string_view ScannedDirPrefix(std::string_view dir);

// The text of MODIFIED for host seconds: local "YYYY-MM-DD HH:MM:SS".
std::string ScannedTimeText(int64_t seconds);
