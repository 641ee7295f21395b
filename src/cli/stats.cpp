/*
 * Counts a catalogue's overall statistics and, with --types, its totals per type, writing both as
 * UTF-8 lines.
 */
#include "cli/stats.h"

#include "cli/catalogue.h"
#include "dos/cp437.h"
#include "pictures/statistics.h"
#include "pictures/typetotals.h"

int RunStats(const TCliArgs& args, TCliStreams& io) {
  TCatalogueReader reader;
  if (!reader.OpenOrSay(args.Catalogues.front(), args.CommandName, io.err)) return 2;
  for (const std::string& line : StatisticsTexts(CountStatistics(reader.Table())))
    if (!io.out.Write(dos::Utf8FromCp437(line) + "\n")) break;
  if (args.Types && io.out.Good())
    for (const auto& [type, total] : CountTypeTotals(reader.Table()))
      if (!io.out.Write(dos::Utf8FromCp437(TypeTotalLine(type, total)) + "\n")) break;
  // A failed write only ends the loops above, so the exit code is left to this check.
  return CheckedOutput(io, args.CommandName, 0);
}
