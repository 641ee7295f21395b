// The target dialog of a picture copy.
#pragma once
#include <memory>

#include "tv/datarec.h"

namespace tv {
class TDialog;
}

// The target directory is entered with at most this many characters.
inline constexpr int CopyTargetLength = 70;

// "Wohin kopieren ?": the input line of the target directory, its label and
// the buttons OK and "Abbruc~h~"; the focus on the input line. Its data
// record is one TPString<CopyTargetLength>.
std::unique_ptr<tv::TDialog> MakeCopyTargetDialog();
