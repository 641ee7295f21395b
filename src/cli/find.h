// grafidex find: the entries of one or more catalogues whose NAME or host
// path contains a text, one line each.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "cli/args.h"
#include "cli/output.h"
#include "dbf/dbfblockwalk.h"
#include "entry/entrystore.h"

// Text folded as the DOS layer folds letter case (a-z, ä/Ä and the other
// pairs of its country table): what find compares.
std::string FoldedDosText(std::string_view cp437);

// UTF-8 text with every character that CP437 has folded as FoldedDosText
// folds it, the others (and broken UTF-8) as they are: how host paths and
// the text looked for in them are compared.
std::string FoldedHostText(std::string_view utf8);

// What an entry must meet: NAME (CP437) contains Text or its host path
// (UTF-8) contains HostText, and, for each filter given, the field is it;
// both sides folded; TAKEN begins with Taken, CAMERA (folded) contains
// Camera. A classic catalogue's missing fields read as empty.
struct TFindQuery {
  std::optional<std::string> Text;  // folded; none when NAME cannot hold it
  std::string HostText;             // folded
  std::optional<std::string> Volume, Box, Type;
  std::optional<std::string> Taken;   // as given, in CP437
  std::optional<std::string> Camera;  // folded
};

// The query of the arguments; false when a filter has a character that no
// catalogue can hold (no CP437 form), so that nothing can match.
bool MakeFindQuery(const TCliArgs& args, TFindQuery& query);

// Whether the record meets the query (its deletion flag aside). fields:
// the table's rows, found once (EntryFieldNumbersOf).
bool RecordMatches(const TDbfRecordView& record, const TEntryFieldNumbers& fields, const TFindQuery& query);

// The line of the record: VOLUME, BOX, DIR and NAME, SIZE, TYPE,
// REMARK, the host path (empty where HOSTPATH is) and the catalogue,
// separated by tabs, in UTF-8 with every control
// byte of the data as its glyph (so no value can split the line), ending
// in a line feed.
std::string FindLine(const TDbfRecordView& record, const TEntryFieldNumbers& fields, std::string_view catalogue);

// 0 when some entry was found, 1 when none, 2 when a catalogue could not be
// read or the output not written (the other catalogues are still searched).
int RunFind(const TCliArgs& args, TCliStreams& io);
