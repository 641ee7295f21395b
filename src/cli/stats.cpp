#include "cli/stats.h"

#include "cli/catalogue.h"
#include "dos/cp437.h"
#include "search/statistics.h"

int RunStats(const TCliArgs& args, TCliStreams& io) {
  const std::string& catalogue = args.Catalogues.front();
  TCatalogueReader reader;
  if (int error = reader.Open(catalogue)) {
    SayError(io.err, args.CommandName, OpenFailure(catalogue, error));
    return 2;
  }
  for (const std::string& line : StatisticsTexts(CountStatistics(reader.Table())))
    io.out.Write(dos::Utf8FromCp437(line) + "\n");
  if (io.out.Good()) return 0;
  SayError(io.err, args.CommandName, "cannot write standard output");
  return 2;
}
