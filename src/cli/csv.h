// grafidex csv: a catalogue's live records as RFC 4180 CSV, for spreadsheets.
#pragma once
#include <string>
#include <string_view>

#include "cli/args.h"
#include "cli/output.h"
#include "dbf/dbf.h"

// Appends one CP437 value as a CSV field in UTF-8: quoted (its quotes
// doubled) where it holds a comma, a quote or a line end. With keepLineEnds
// a CR or LF stays itself; every other control byte (and, without
// keepLineEnds, CR and LF too) becomes its glyph, so none reaches a terminal.
void AppendCsvField(std::string& line, std::string_view cp437, bool keepLineEnds);

// Appends UTF-8 text (valid UTF-8: a decoded host path) as a CSV field by
// the same rules; its characters beyond ASCII stand as they are.
void AppendCsvUtf8Field(std::string& line, std::string_view utf8, bool keepLineEnds);

// The header row (the field names in table order) or the current record's
// row, ending in CR LF. A number field's value is written without the blanks
// that align it, HOSTPATH as the host path it stands for.
std::string CsvHeader(const TDbfTable& table, bool keepLineEnds);
std::string CsvRow(const TDbfTable& table, bool keepLineEnds);

// 0 when written, 2 when the catalogue could not be read or the output not
// written.
int RunCsv(const TCliArgs& args, TCliStreams& io);
