// The tool settings: viewer and editor paths for the rest of the run.
#pragma once
#include <memory>

#include "tv/datarec.h"

namespace tv {
class TDialog;
}

// The paths are entered with at most this many characters.
inline constexpr int ToolPathLength = 70;

// The data record of ToolsDialog, in the order of its input lines.
struct ToolPaths {
  tv::TPString<ToolPathLength> Viewer;
  tv::TPString<ToolPathLength> Editor;
};

// "Zusatzprogramme": the two input lines, their labels, two lines of help and
// the buttons OK and "Abbruc~h~"; the focus on the viewer's line.
std::unique_ptr<tv::TDialog> MakeToolsDialog();
