// The output run: checks, form and report files, rendering by scope, and
// delivery of the report to a file, the printer or the screen.
#pragma once
#include <cstdint>
#include <string>

// Which entries a run renders.
enum : uint16_t {
  OutputScopeCurrent = 0,   // the entry focused in the database window
  OutputScopeCriteria = 1,  // the records matching criteria the user enters
  OutputScopeAll = 2,       // every entry of the list, in list order
};

// The report of printer and screen runs, in the current directory; it is
// removed at the end of every run.
inline constexpr const char* WorkFileName = "GRX_TEMP.$$$";

// The largest report shown on the screen, in bytes.
inline constexpr uint64_t ScreenReportLimit = 64000;

// Copies the text file to the printer line by line; reports a failure to
// open or read the file or to print, and ends printing there.
void PrintWorkFile(const std::string& fileName);

// Shows the text file in a new text viewer window without a title, unless it
// is missing or larger than ScreenReportLimit (reported).
void ShowWorkFile(const std::string& fileName);
