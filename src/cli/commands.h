// The command line's entry: the usage text, the check of the settings every
// start makes, and the commands that work without the full screen.
#pragma once
#include <string>

#include "cli/args.h"
#include "cli/output.h"
#include "pictures/picturetypes.h"

// What --help prints; the list of picture types is the picture table's.
std::string CliUsage();

// The drive setting as every start checks it: 0, or 2 after a message on
// err naming the part of GRDEX_DRIVES that cannot be read, or the letter
// it gives twice.
int CheckDrivesSetting(TCliOutput& err);

// Runs find, csv, stats or scan (which collects the picture types of
// GRDEX_TYPES); returns the exit status (0 done or found, 1 nothing found,
// 2 an error).
int RunCliCommand(const TCliArgs& args, const TPictureTypes& types, TCliStreams& io);
