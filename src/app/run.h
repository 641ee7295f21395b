// The program's life on a terminal: the one application object is built,
// runs until the user quits, and is destroyed, which closes an open
// catalogue.
#pragma once

#include "pictures/picturetypes.h"

namespace tv {
class TDriver;
}

// Returns the program's exit code. An exception on the way closes the open
// catalogue at once and is passed on. types: the picture types the disk scan
// collects (GRDEX_TYPES).
int RunCatalogApp(tv::TDriver& driver, const TPictureTypes& types = TPictureTypes());

// For a terminating signal: closes the open catalogue of the running
// application at once, if there is one.
void EmergencyCloseRunningApp();
