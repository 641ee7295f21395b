// Where reports go and which form lays out each entry: the output options
// dialog and the form-file dialog. Both only store the choice for the run.
#pragma once
#include <cstdint>
#include <memory>

#include "tv/datarec.h"

namespace tv {
class TDialog;
}

// OutputDestination: the order of the dialog's radio buttons.
enum : uint16_t { OutputToFile = 0, OutputToPrinter = 1, OutputToScreen = 2 };

inline constexpr int OutputFileNameMaxLength = 70;

#pragma pack(push, 1)
struct TOutputOptionsData {
  uint16_t destination = OutputToScreen;
  tv::TPString<OutputFileNameMaxLength> fileName;
};
#pragma pack(pop)

// "Ausgabeoptionen" with its controls, the radio buttons focused.
std::unique_ptr<tv::TDialog> MakeOutputOptionsDialog();
