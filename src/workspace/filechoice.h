// The program's file choice: the standard file dialog every command that asks
// for a file name runs.
#pragma once
#include <cstdint>
#include <string>

// The history all file dialogs of the program share.
inline constexpr uint16_t FileDialogHistoryId = 102;

// Runs the standard file dialog (an OK button, the shared history) over the
// files matching wildCard. True with the chosen full path in fileName, false
// when it was cancelled (fileName is left as it was).
bool ChooseFile(const std::string& wildCard, const std::string& title,
                const std::string& inputName, std::string& fileName);
