// grafidex stats: the statistics lines of a catalogue as the "Statistik"
// dialog shows them; with --types a line per TYPE value after them.
#pragma once
#include "cli/args.h"
#include "cli/output.h"

// 0 when shown, 2 when the catalogue could not be read.
int RunStats(const TCliArgs& args, TCliStreams& io);
