// Child programs start with every signal at its default action and none
// blocked, whatever the program itself has set up for the terminal.
#pragma once
#include <spawn.h>

namespace dos {

// Sets the spawn attributes for that; attr must be initialised.
void SetDefaultChildSignals(posix_spawnattr_t& attr);

}  // namespace dos
