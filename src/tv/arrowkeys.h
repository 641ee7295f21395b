// The control-key forms of the cursor keys (Ctrl-S left, Ctrl-D right,
// Ctrl-E up, Ctrl-X down, ...) that the controls accept as well.
#pragma once
#include <cstdint>

namespace tv {

// The cursor key a control key stands for; any other key unchanged.
uint16_t CtrlToArrow(uint16_t keyCode);

}  // namespace tv
