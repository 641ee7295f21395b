// GRDEX_FIELDS: which fields new catalogues get, from "Neue Datenbank" and
// from grafidex scan, and the refusal of an unknown kind at start. dbfread
// reads what was made.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "catalog/catalog_fixture.h"
#include "cli/cli_fixture.h"
#include "intake/intake_fixture.h"
#include "support/programstart.h"

using namespace clitest;
using intake_test::CopyPicture;
using intake_test::LiveRecordsByDbfread;

namespace {

// The test compares the whole text, so the order of the fields counts as much as their names,
// types and lengths.
constexpr std::string_view kNineFields =
    "FIELD NAME C 12 0\nFIELD DIR C 65 0\nFIELD VOLUME C 11 0\nFIELD BOX C 11 0\n"
    "FIELD SIZE C 8 0\nFIELD RES C 9 0\nFIELD COLORS C 5 0\nFIELD TYPE C 10 0\n"
    "FIELD REMARK C 30 0\n";
// Appended to the nine for the extended kind, which therefore has to begin with the nine fields
// unchanged.
constexpr std::string_view kTenMore =
    "FIELD HOSTPATH C 254 0\nFIELD BYTES N 15 0\nFIELD WIDTH N 10 0\nFIELD HEIGHT N 10 0\n"
    "FIELD BITS N 3 0\nFIELD MODIFIED C 19 0\nFIELD TAKEN C 19 0\nFIELD CAMERA C 80 0\n"
    "FIELD ORIENT N 1 0\nFIELD PRINT C 16 0\n";

// The FIELD lines of dbfread's dump.
std::string FieldsOf(const std::string& dump) {
  // Each match is copied up to and including its newline, and the search goes on right behind it.
  // The result keeps the dump's order and drops its other lines.
  std::string fields;
  for (size_t at = dump.find("FIELD "); at != std::string::npos; at = dump.find("FIELD ", at)) {
    const size_t end = dump.find('\n', at) + 1;
    fields += dump.substr(at, end - at);
    at = end;
  }
  return fields;
}

// The name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
struct TKindCase {
  const char* name;
  TCatalogKind kind;
  std::string fields;
};

const TKindCase kKinds[] = {
    {"Classic", TCatalogKind::Classic, std::string(kNineFields)},
    {"Extended", TCatalogKind::Extended, std::string(kNineFields) + std::string(kTenMore)},
};

class CatalogKindTest : public CliTest, public ::testing::WithParamInterface<TKindCase> {
 protected:
  void SetUp() override {
    // One picture lies in a subdirectory, so a scan that goes through the whole drive has to give
    // two records; the test counts on that number.
    disk = AddDrive('A');
    CopyPicture(disk, "G89_256.GIF", "FOTO.GIF");
    CopyPicture(disk, "P8X1.PCX", "SUB/HAUS.PCX");
  }
  std::string disk;
};

TEST_P(CatalogKindTest, NewCataloguesHaveTheFieldsOfTheKind) {
  const TKindCase& c = GetParam();
  // The kind has to be set before CreateDatabase, which makes the table. The catalogue is closed
  // again before dbfread reads the file from outside.
  App().CatalogKind = c.kind;
  App().CreateDatabase("C:\\NEU.DBF");
  ASSERT_TRUE(App().DatabaseOpen);
  App().CloseDatabase();
  EXPECT_EQ(FieldsOf(cattest::DbfreadDump(HostPath("NEU.DBF"))), c.fields);

  // The second way to a new catalogue: the command gets the kind as an argument, not from App().
  // The terminal flag and the picture types are spelled out only because the kind is the last
  // parameter.
  const TCliRun run = Cli({"scan", "A:", "SCAN.DBF"}, false, TPictureTypes(), c.kind);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(FieldsOf(cattest::DbfreadDump(HostPath("SCAN.DBF"))), c.fields);
  // The nine values are those of a classic catalogue in either kind.
  ASSERT_EQ(Cli({"scan", "A:", "NINE.DBF"}).status, 0);
  auto rows = LiveRecordsByDbfread(HostPath("SCAN.DBF"));
  ASSERT_EQ(rows.size(), 2u);
  // Cuts each row to the nine shared values, which works because the further fields come after
  // them. The rows are then compared in order, so both scans must also store the pictures in the
  // same sequence.
  for (auto& row : rows) row.resize(9);
  EXPECT_EQ(rows, LiveRecordsByDbfread(HostPath("NINE.DBF")));
}

// Yields names such as Kinds/CatalogKindTest.NewCataloguesHaveTheFieldsOfTheKind/Classic.
INSTANTIATE_TEST_SUITE_P(Kinds, CatalogKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& test) { return std::string(test.param.name); });

using CatalogKindStartTest = CliTest;

// This needs the program itself, started with GRDEX_FIELDS set, because Cli is handed the kind
// ready-made and never looks at the variable.
TEST_F(CatalogKindStartTest, AnUnknownKindRefusesTheProgramAndEveryCommand) {
  const std::string disk = AddDrive('A');
  CopyPicture(disk, "G89_256.GIF", "FOTO.GIF");
  const std::string drives = "GRDEX_DRIVES='A=" + disk + "'";
  const std::string refused =
      "grafidex: GRDEX_FIELDS: unknown kind of catalogue \"wide\" (known: classic extended)\n";
  const std::string noTerminal = "grafidex: standard input and output must be a terminal\n";
  const std::string catalogue = "'" + HostPath("K.DBF") + "'";
  struct TCase {
    std::string fields, arguments;
    int code;
    std::string err;
  };
  // The terminal message is the proof that a kind was accepted: the start got past the check of
  // the variable and ended with 1 instead of 2. Capitals and an empty value pass in this way.
  const TCase cases[] = {
      {"wide", "", 2, refused},
      {"wide", "scan A: " + catalogue, 2, refused},
      {"wide", "stats " + catalogue, 2, refused},
      {"extended", "", 1, noTerminal},
      {"CLASSIC", "", 1, noTerminal},
      {"", "", 1, noTerminal},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.fields + " " + c.arguments);
    const TProgramStart start = StartProgram(drives + " GRDEX_FIELDS='" + c.fields + "'", c.arguments);
    EXPECT_EQ(start.code, c.code);
    EXPECT_EQ(start.err, c.err);
    // The refused scan must not leave a new catalogue behind. It also means that K.DBF does not
    // exist yet when the scan below creates it.
    EXPECT_FALSE(FileExists("K.DBF"));
  }
  // The commands get the kind: the scan makes an extended catalogue.
  const TProgramStart scan = StartProgram(drives + " GRDEX_FIELDS=extended", "scan A: " + catalogue);
  EXPECT_EQ(scan.code, 0) << scan.err;
  EXPECT_EQ(FieldsOf(cattest::DbfreadDump(HostPath("K.DBF"))),
            std::string(kNineFields) + std::string(kTenMore));
}

}  // namespace
