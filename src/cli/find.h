// grafidex find: the entries of one or more catalogues whose NAME contains a
// text, one line each.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "cli/args.h"
#include "cli/output.h"
#include "dbf/dbf.h"

// Text folded as the DOS layer folds letter case (a-z, ä/Ä and the other
// pairs of its country table): what find compares.
std::string FoldedDosText(std::string_view cp437);

// What an entry must meet, in CP437: NAME contains Text and, for each filter
// given, the field is it; both sides folded.
struct TFindQuery {
  std::string Text;  // folded
  std::optional<std::string> Volume, Box, Type;
};

// The query of the arguments; false when one of them has a character that no
// catalogue can hold (no CP437 form), so that nothing can match.
bool MakeFindQuery(const TCliArgs& args, TFindQuery& query);

// Whether the current record meets the query (its deletion flag aside).
bool RecordMatches(const TDbfTable& table, const TFindQuery& query);

// The line of the current record: VOLUME, BOX, DIR and NAME, SIZE, TYPE,
// REMARK and the catalogue, separated by tabs, in UTF-8 with every control
// byte of the data as its glyph (so no value can split the line), ending
// in a line feed.
std::string FindLine(const TDbfTable& table, std::string_view catalogue);

// 0 when some entry was found, 1 when none, 2 when a catalogue could not be
// read or the output not written (the other catalogues are still searched).
int RunFind(const TCliArgs& args, TCliStreams& io);
