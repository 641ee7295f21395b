// Every NAME and DIR a scan gives, in the order it stores them, for a tree
// whose long names collide in every way the presented names know: names
// alike once upper-cased, aliases alike by their hash, aliases that real
// short names already are (the numbers reaching two digits), directories
// alike. The expected names are those the program has always given.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "intake/intake_fixture.h"

using namespace clitest;
using intake_test::LiveRecordsByDbfread;

namespace {

std::vector<std::string> FixtureLines(const std::string& name) {
  std::ifstream in(std::string(GRDEX_SOURCE_DIR) + "/tests/fixtures/scan/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ScanNamesTest : public CliTest {};

TEST_F(ScanNamesTest, CollidingLongNamesKeepTheirNames) {
  const std::string disk = AddDrive('A');
  const std::vector<std::string> files = FixtureLines("colliding-tree.txt");
  ASSERT_GT(files.size(), 4000u);
  for (const std::string& file : files) intake_test::WriteHostFile(disk + "/" + file, "");
  const std::vector<std::string> expected = FixtureLines("colliding-names.txt");

  const TCliRun run = Cli({"scan", "A:", "NAMES.DBF"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> names;
  for (const std::vector<std::string>& row : LiveRecordsByDbfread(HostPath("NAMES.DBF")))
    names.push_back(row.at(1) + "|" + row.at(0));
  ASSERT_EQ(names.size(), expected.size());
  for (size_t i = 0; i < names.size(); ++i) ASSERT_EQ(names[i], expected[i]) << "record " << i + 1;
}

}  // namespace
