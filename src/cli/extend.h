// grafidex extend: a classic catalogue made an extended one in place, in
// one atomic step under its lock, every record kept in its place.
#pragma once
#include "cli/args.h"
#include "cli/output.h"

// 0 when extended ("N entries extended" on the error stream), 2 when it
// was refused or failed, the catalogue then as it was.
int RunExtend(const TCliArgs& args, TCliStreams& io);
