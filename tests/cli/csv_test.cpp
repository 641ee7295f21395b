// grafidex csv: the field rules as a table, and whole catalogues read back by
// Python's csv module (and pandas where it is installed) against what
// dbfread reads from the table itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "cli/csv.h"
#include "dos/hostpathtext.h"
#include "support/namerace.h"

using namespace clitest;

namespace {

// CP437 values, and UTF-8 ones (a decoded host path) whose characters
// beyond ASCII stand as they are.
TEST(CsvField, QuotedWhereItMustBe) {
  // keepLineEnds decides whether a CR or LF stays in the field, which then needs quotes, or turns
  // into a glyph, which needs none. utf8 picks the function under test, and its default lets the
  // CP437 rows leave it out.
  struct TCase {
    std::string text;
    bool keepLineEnds;
    std::string field;
    bool utf8 = false;
  };
  // The expected side is UTF-8 for both kinds of input: the CP437 byte \x84 must come out as ä. A
  // comma, a quote or a kept line end brings quotes, leading blanks do not. The literal with \x81
  // is split because a hex escape takes all hex digits that follow, so the b and e of "ber" would
  // join it.
  const TCase cases[] = {
      {"FOTO.GIF", true, "FOTO.GIF"},
      {"", true, ""},
      {"  vorn", true, "  vorn"},
      {"Skizze, Garten", true, "\"Skizze, Garten\""},
      {"sagt \"hallo\"", true, "\"sagt \"\"hallo\"\"\""},
      {"zwei\r\nZeilen", true, "\"zwei\r\nZeilen\""},
      {"nur\nLF", true, "\"nur\nLF\""},
      {"zwei\r\nZeilen", false, "zwei♪◙Zeilen"},
      {"Tab\there", true, "Tab○here"},
      {"\x1b[2J", true, "←[2J"},
      {"B\x84r \x81" "ber \xe1", true, "Bär über ß"},
      {"\x7f", true, "⌂"},
      {"Screenshots/Größen.png", true, "Screenshots/Größen.png", true},
      {"写真, alt/a\"b", true, "\"写真, alt/a\"\"b\"", true},
      {"zwei\r\nZeilen", true, "\"zwei\r\nZeilen\"", true},
      {"zwei\r\nZeilen", false, "zwei♪◙Zeilen", true},
      {"Tab\there\x1b[2J\x7f", true, "Tab○here←[2J⌂", true},
  };
  for (const TCase& c : cases) {
    // The line starts with text of its own, so a function that overwrote it, or that put a
    // separator around the field itself, would fail the comparison.
    std::string line = "x,";
    if (c.utf8) AppendCsvUtf8Field(line, c.text, c.keepLineEnds);
    else AppendCsvField(line, c.text, c.keepLineEnds);
    EXPECT_EQ(line, "x," + c.field) << c.field;
  }
}

// Runs a Python script on a file; its standard output.
std::string Python(const std::string& script, const std::string& file, int& status) {
  // The shell gets both the script and the file name in single quotes, so neither may contain one;
  // the scripts below use double quotes for that reason. Joining standard error to the output lets
  // a failed assertion print Python's own message.
  const std::string command = "/usr/bin/python3 -c '" + script + "' '" + file + "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    // Callers compare the status with 0, so -1 counts as a failed run and the output stays empty.
    status = -1;
    return output;
  }
  std::array<char, 4096> buffer;
  // Exactly the n bytes read are appended, since the buffer is not terminated and may still hold
  // bytes of an earlier, longer read. A count of 0 ends the loop.
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
  // This is the wait status and not the exit code: a script leaving with 1 gives 256 on Linux.
  // Compare it with 0 and nothing else.
  status = pclose(pipe);
  return output;
}

// Each row as Python reads it, fields joined by "|", rows ending in "\n".
constexpr const char* kCsvRows =
    "import csv, sys\n"
    "for row in csv.reader(open(sys.argv[1], newline=\"\", encoding=\"utf-8\", errors=\"strict\")):\n"
    "    print(\"|\".join(row).replace(\"\\r\", \"<CR>\").replace(\"\\n\", \"<LF>\"))\n";
// The same from dbfread: the field names, then the live records.
constexpr const char* kDbfRows =
    "import sys\n"
    "from dbfread import DBF\n"
    "t = DBF(sys.argv[1], encoding=\"cp437\", char_decode_errors=\"strict\")\n"
    "print(\"|\".join(t.field_names))\n"
    "for r in t:\n"
    "    line = \"|\".join(str(v) for v in r.values())\n"
    "    print(line.replace(\"\\r\", \"<CR>\").replace(\"\\n\", \"<LF>\"))\n";
// dtype=str keeps 1000 as the text it was, and keep_default_na=False keeps an empty field an empty
// string. Without the latter it would become a float NaN, which join refuses.
constexpr const char* kPandasRows =
    "import sys, pandas\n"
    "f = pandas.read_csv(sys.argv[1], dtype=str, keep_default_na=False, encoding=\"utf-8\")\n"
    "print(\"|\".join(f.columns))\n"
    "for r in f.itertuples(index=False):\n"
    "    print(\"|\".join(r).replace(\"\\r\", \"<CR>\").replace(\"\\n\", \"<LF>\"))\n";

// The tests on this fixture share one small catalogue, K.DBF, whose records hold the values that
// are hard to carry through CSV.
class CsvTest : public CliTest {
 protected:
  void SetUp() override {
    // Between them the records hold a comma, quotes, a line end inside a remark, leading blanks,
    // empty fields in the middle and a record with nothing in it. ALT.GIF is deleted, so five
    // records must give four rows.
    WriteCatalogue("K.DBF", {
        {{"BÄR.GIF", "A:\\TIERE\\", "FOTOS1", "1", "1000", "20x10", "256", "GIF89a", "Braunbär, groß"}},
        {{"ALT.GIF", "A:\\", "FOTOS1", "1", "5", "1x1", "2", "GIF87a", "gelöscht"}, true},
        {{"SKIZZE.PCX", "A:\\SCANS\\", "FOTOS1", "", "2006", "8x8", "16", "PCX 5", "sagt \"Haus\""}},
        {{"  VORN.TGA", "A:\\", "", "B 2", "", "", "", "TGA", "zwei\r\nZeilen"}},
        {{"", "", "", "", "", "", "", "", ""}},
    });
  }
};

TEST_F(CsvTest, PythonsCsvReadsWhatDbfreadReadsFromTheTable) {
  const TCliRun run = Cli({"csv", "K.DBF", "K.CSV"});
  ASSERT_EQ(run.status, 0) << run.err;
  // With an output file named, the rows go there and standard output stays empty.
  EXPECT_EQ(run.out, "");
  int status = 0;
  // Two readers that share no code with the program judge the result: one takes the CSV written,
  // the other the table it came from. The status is checked first, because after a failure the
  // string holds an error text.
  const std::string byCsv = Python(kCsvRows, HostPath("K.CSV"), status);
  ASSERT_EQ(status, 0) << byCsv;
  const std::string byDbfread = Python(kDbfRows, HostPath("K.DBF"), status);
  ASSERT_EQ(status, 0) << byDbfread;
  EXPECT_EQ(byCsv, byDbfread);
  // The literal guards against both readers agreeing on something wrong. ALT.GIF is missing,
  // VORN.TGA keeps its two leading blanks, and the empty record still gives eight separators for
  // its nine fields.
  EXPECT_EQ(byCsv,
            "NAME|DIR|VOLUME|BOX|SIZE|RES|COLORS|TYPE|REMARK\n"
            "BÄR.GIF|A:\\TIERE\\|FOTOS1|1|1000|20x10|256|GIF89a|Braunbär, groß\n"
            "SKIZZE.PCX|A:\\SCANS\\|FOTOS1||2006|8x8|16|PCX 5|sagt \"Haus\"\n"
            "  VORN.TGA|A:\\||B 2||||TGA|zwei<CR><LF>Zeilen\n"
            "||||||||\n");
  // The bytes: CR LF after every row, quotes only where needed.
  EXPECT_EQ(ReadFile("K.CSV"),
            "NAME,DIR,VOLUME,BOX,SIZE,RES,COLORS,TYPE,REMARK\r\n"
            "BÄR.GIF,A:\\TIERE\\,FOTOS1,1,1000,20x10,256,GIF89a,\"Braunbär, groß\"\r\n"
            "SKIZZE.PCX,A:\\SCANS\\,FOTOS1,,2006,8x8,16,PCX 5,\"sagt \"\"Haus\"\"\"\r\n"
            "  VORN.TGA,A:\\,,B 2,,,,TGA,\"zwei\r\nZeilen\"\r\n"
            ",,,,,,,,\r\n");
  // Standard output gets the same; a terminal sees the line end as glyphs.
  EXPECT_EQ(Cli({"csv", "K.DBF"}).out, ReadFile("K.CSV"));
  // Here the CR and LF of the remark become two glyphs, so the field holds nothing that needs
  // quoting and the quotes of the file version disappear as well. The row's own CR LF stays.
  const std::string shown = Cli({"csv", "K.DBF"}, /*terminal=*/true).out;
  EXPECT_NE(shown.find(",TGA,zwei♪◙Zeilen\r\n"), std::string::npos) << shown;
}

TEST_F(CliTest, AnExtendedCatalogueGivesItsExtraFieldsAfterTheNine) {
  // Numbers without the blanks that align them, HOSTPATH as the host path.
  WriteExtendedCatalogue("EXT.DBF", {
      {{"PXL_2~1.JPG", "A:\\DCIM\\", "HANDY", "", "", "", "", "JPEG", ""}, "DCIM/PXL_20260612_183012345.jpg",
       "5000000000", "4080", "3072"},
      {{"IMG-20~1.JPG", "A:\\WHATSAPP\\MEDIA\\", "HANDY", "", "", "", "", "JPEG", ""},
       "WhatsApp/Media/WhatsApp Images/IMG-20260612-WA0001.jpg", "123456"},
      {{"GRSSEN.PNG", "A:\\SCREEN~1\\", "HANDY", "", "", "", "", "PNG", ""}, "Screenshots/Gr\x94\xe1" "en.png"},
      {{"AB~1.JPG", "A:\\", "HANDY", "", "", "", "", "JPEG", ""},
       dos::EncodeHostPathText("Urlaub, 写真/a\"b%.jpg")},
      {{"HAND.GIF", "A:\\", "HANDY", "", "1000", "", "", "GIF89a", "von Hand"}, ""},
  });
  const TCliRun run = Cli({"csv", "EXT.DBF", "EXT.CSV"});
  ASSERT_EQ(run.status, 0) << run.err;
  int status = 0;
  const std::string byCsv = Python(kCsvRows, HostPath("EXT.CSV"), status);
  ASSERT_EQ(status, 0) << byCsv;
  // Extended values that were not given show their type: the number fields BYTES, WIDTH, HEIGHT,
  // BITS and ORIENT read 0, the text fields are empty. So "0||||0|" at a row's end is BITS 0, then
  // MODIFIED, TAKEN and CAMERA empty, ORIENT 0 and PRINT empty. The host paths come out decoded,
  // with ö and ß from their CP437 bytes and 写真 from its encoded form.
  EXPECT_EQ(byCsv,
            "NAME|DIR|VOLUME|BOX|SIZE|RES|COLORS|TYPE|REMARK|HOSTPATH|BYTES|WIDTH|HEIGHT|BITS|MODIFIED|TAKEN|"
            "CAMERA|ORIENT|PRINT\n"
            "PXL_2~1.JPG|A:\\DCIM\\|HANDY|||||JPEG||DCIM/PXL_20260612_183012345.jpg|5000000000|4080|3072|0||||0|\n"
            "IMG-20~1.JPG|A:\\WHATSAPP\\MEDIA\\|HANDY|||||JPEG||WhatsApp/Media/WhatsApp Images/"
            "IMG-20260612-WA0001.jpg|123456|0|0|0||||0|\n"
            "GRSSEN.PNG|A:\\SCREEN~1\\|HANDY|||||PNG||Screenshots/Größen.png|0|0|0|0||||0|\n"
            "AB~1.JPG|A:\\|HANDY|||||JPEG||Urlaub, 写真/a\"b%.jpg|0|0|0|0||||0|\n"
            "HAND.GIF|A:\\|HANDY||1000|||GIF89a|von Hand||0|0|0|0||||0|\n");
  const std::string bytes = ReadFile("EXT.CSV");
  // A decoded host path follows the same quoting rule as the nine: its comma brings the quotes and
  // its own quote is doubled.
  EXPECT_NE(bytes.find(",\"Urlaub, 写真/a\"\"b%.jpg\",0,"), std::string::npos) << bytes;
  // 5000000000 is more than 32 bits can hold, so this also shows that the size passes through at
  // full length.
  EXPECT_NE(bytes.find(",5000000000,4080,3072,0,,,,0,\r\n"), std::string::npos) << bytes;
}

TEST_F(CsvTest, PandasReadsTheSameWhereItIsInstalled) {
  int status = 0;
  // A trial import decides whether the test can run. Its output is dropped, and a nonzero status
  // leads to the skip, which leaves the test at once.
  Python("import pandas", "", status);
  if (status != 0) GTEST_SKIP() << "python3-pandas is not installed";
  ASSERT_EQ(Cli({"csv", "K.DBF", "K.CSV"}).status, 0);
  const std::string byPandas = Python(kPandasRows, HostPath("K.CSV"), status);
  ASSERT_EQ(status, 0) << byPandas;
  // The status of this last run needs no check of its own: the error text of a failed dbfread
  // would not equal the rows pandas gave.
  EXPECT_EQ(byPandas, Python(kDbfRows, HostPath("K.DBF"), status));
}

TEST_F(CsvTest, TheCatalogueItselfIsNeverTheOutput) {
  // A hard link is the same file under a second name and a symbolic link leads to it, so comparing
  // names would miss both. Opening either one for writing would empty the table that is being
  // read.
  ASSERT_EQ(link(HostPath("K.DBF").c_str(), HostPath("HARD.CSV").c_str()), 0);
  ASSERT_EQ(symlink(HostPath("K.DBF").c_str(), HostPath("SOFT.CSV").c_str()), 0);
  const std::string before = ReadFile("K.DBF");
  // The four targets are the plain name, the same name spelled through the current directory, and
  // the two links. The message must repeat the target as it was typed.
  for (const std::string target : {"K.DBF", "./K.DBF", "HARD.CSV", "SOFT.CSV"}) {
    const TCliRun run = Cli({"csv", "K.DBF", target});
    EXPECT_EQ(run.status, 2) << target;
    EXPECT_EQ(run.err, "grafidex csv: cannot write " + target + ": it is the catalogue itself\n");
    // Compared inside the loop, so that a damaged catalogue is reported with the target that
    // caused it.
    EXPECT_EQ(ReadFile("K.DBF"), before) << target;
  }
}

// The output's name flips between nothing, a hard link to the catalogue
// and a symbolic link to it while csv runs: whatever the open finds there,
// the catalogue keeps every byte, and a run that is refused says why.
TEST_F(CsvTest, AnOutputSwappedForTheCatalogueNeverReachesIt) {
  const std::string before = ReadFile("K.DBF");
  std::vector<std::string> refusals;
  // The first function is the run under test, the second tells whether the catalogue still has the
  // bytes read before the race began.
  const testsupport::TRaceResult race = testsupport::RaceWriter(
      HostPath("RACE.CSV"), HostPath("K.DBF"), 200, std::chrono::seconds(20),
      [&] {
        const TCliRun run = Cli({"csv", "K.DBF", "RACE.CSV"});
        // A run may also succeed, when it finds the name free, so only the refusals are collected
        // and their texts judged after the race.
        if (run.status != 0) refusals.push_back(run.err);
      },
      [&] { return ReadFile("K.DBF") == before; });
  // firstHit holds the number of the run in which the check failed; 0 means that none did.
  EXPECT_EQ(race.firstHit, 0) << "the catalogue was hit in run " << race.firstHit << " of " << race.runs;
  // Which of the two messages a refused run gives depends on timing, so both are accepted and any
  // other text fails.
  for (const std::string& err : refusals)
    EXPECT_TRUE(err == "grafidex csv: cannot write RACE.CSV: it is the catalogue itself\n" ||
                err == "grafidex csv: cannot create RACE.CSV: access denied\n")
        << err;
}

TEST_F(CsvTest, AFileThatCannotBeMadeIsNamed) {
  // K.DBF can be read here, so the refusal comes from the output path alone and has to name that
  // path.
  const TCliRun run = Cli({"csv", "K.DBF", "FEHLT/K.CSV"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "grafidex csv: cannot create FEHLT/K.CSV: no such directory or drive\n");
  // The catalogue is opened before the output is created; in the other order a mistyped name would
  // leave an empty N.CSV behind.
  const TCliRun missing = Cli({"csv", "NOPE.DBF", "N.CSV"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "grafidex csv: cannot open NOPE.DBF: no such file\n");
  EXPECT_FALSE(FileExists("N.CSV"));  // nothing made for a catalogue that is not there
}

}  // namespace
