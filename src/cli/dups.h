// grafidex dups: the entries of one or more catalogues that hold the same
// picture (the same BYTES and PRINT), in groups.
#pragma once
#include <string>
#include <string_view>

#include "cli/args.h"
#include "cli/output.h"
#include "dbf/dbf.h"

// The line of the current record: VOLUME, BOX, the host path (DIR and NAME
// where HOSTPATH is empty), BYTES (without its leading blanks), TAKEN and
// the catalogue, separated by tabs, in UTF-8 with every control byte of the
// data as its glyph, ending in a line feed.
std::string DupsLine(const TDbfTable& table, std::string_view catalogue);

// Groups of two or more entries in the order of their first entry, each in
// the order of the catalogues given and of their records, a blank line
// between groups; entries without PRINT take no part, and a closing line on
// stderr tells how many were left out so. 0 when some group was found, 1
// when none, 2 when a catalogue could not be read or the output not written
// (the other catalogues are still read).
int RunDups(const TCliArgs& args, TCliStreams& io);
