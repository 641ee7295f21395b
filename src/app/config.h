// The configuration file: line 1 the picture viewer's path, line 2 the
// picture editor's, each taken unchanged (blanks kept, at most 255 bytes).
#pragma once
#include <string>

inline constexpr const char* ConfigurationFileName = "GRDEX.INI";
// Two lines are all it holds: reading stops after this many bytes, so an
// endless line (a huge or damaged file) is not skipped to its end.
inline constexpr unsigned MaxConfigurationBytes = 64 * 1024;

// Reads the two paths from the text file at dosPath; both start empty and
// keep what was read before a failure. 0 or the error of the file operation.
int ReadToolPaths(const std::string& dosPath, std::string& viewerPath, std::string& editorPath);
