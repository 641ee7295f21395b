// grafidex extend: a classic catalogue becomes extended in place, every
// record in its place (deleted ones with their flag), the new fields filled
// from the nine, read back byte by byte and by dbfread; what it refuses,
// nothing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "intake/intake_fixture.h"

using namespace clitest;

namespace {

// A table header is 32 bytes, 32 more for each field and one closing byte: 32 + 9 * 32 + 1 = 321.
// A record is one byte for the deleted flag and the widths of the nine fields, 161 in all.
constexpr size_t kClassicHeader = 321, kClassicRecord = 162;
// The nine fields and the ten new ones make 19 descriptors, which gives 641 bytes.
constexpr size_t kExtendedHeader = 32 + 32 * 19 + 1;
// The widths added are those of HOSTPATH, BYTES, WIDTH, HEIGHT, BITS, MODIFIED, TAKEN, CAMERA,
// ORIENT and PRINT, in the order they have in the record. They come to 427, so an extended record
// has 589 bytes.
constexpr size_t kExtendedRecord = kClassicRecord + 254 + 15 + 10 + 10 + 3 + 19 + 19 + 80 + 1 + 16;

// Number fields are stored right-aligned: "320" in a width of 10 gets seven blanks before it. The
// digits must not be longer than the width, because the difference is unsigned.
std::string Right(const std::string& digits, size_t width) {
  return std::string(width - digits.size(), ' ') + digits;
}

// The bytes the ten fields of a record hold after the extension.
std::string ExtendedTail(const std::string& bytes, const std::string& width, const std::string& height,
                         const std::string& bits) {
  // HOSTPATH is blank, then come the four numbers, then MODIFIED, TAKEN and CAMERA as one run of
  // 118 blanks. ORIENT is a single 0 and PRINT is blank, since the nine fields say nothing about
  // either.
  return std::string(254, ' ') + Right(bytes, 15) + Right(width, 10) + Right(height, 10) + Right(bits, 3) +
         std::string(19 + 19 + 80, ' ') + "0" + std::string(16, ' ');
}

// The records as dbfread reads them: "LIVE|..." or "DELETED|..." lines.
std::vector<std::string> DbfreadLines(const std::string& hostFile, std::vector<std::string>& fields) {
  const std::string command = "/usr/bin/python3 '" + std::string(GRDEX_SOURCE_DIR) +
                              "/tests/dbf/dbfread_dump.py' '" + hostFile + "'";
  std::string output;
  // If the pipe cannot be opened, both lists stay empty and the caller's comparison with its
  // expected records fails.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a list.
    EXPECT_EQ(pclose(pipe), 0) << output;
  }
  std::vector<std::string> records;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // The field descriptions are added to what the vector already holds, so callers pass an empty
    // one. The six characters dropped are the prefix "FIELD ".
    if (line.starts_with("FIELD ")) fields.push_back(line.substr(6));
    if (line.starts_with("LIVE|") || line.starts_with("DELETED|")) records.push_back(line);
  }
  return records;
}

class ExtendTest : public CliTest {};

TEST_F(ExtendTest, EveryRecordKeepsItsPlaceAndGetsTheFactsOfItsNineFields) {
  // What the new fields must hold is worked out from SIZE, RES and COLORS. 256 colours give 8
  // bits, 2 give 1 and 65536 give 16, and 320x200 splits into width and height. Values in another
  // form give 0 and no guess: "12,5", "640X480" with a capital X, "16M" and blanks. Two of the
  // records are deleted and are still converted.
  const struct {
    TRow row;
    const char *bytes, *width, *height, *bits;
  } cases[] = {
      {{{"KATZE.TGA", "A:\\SCANS\\", "FOTOS1", "1", "4551", "320x200", "256", "TGA", "Minka"}}, "4551", "320", "200", "8"},
      {{{"MOND.GIF", "A:\\", "FOTOS1", "1", "99999999", "9999x9999", "2", "GIF87a", ""}, true}, "99999999", "9999", "9999", "1"},
      {{{"FLUSS.PCX", "A:\\", "", "", "12,5", "640X480", "16M", "PCX 5", "von Hand"}}, "0", "0", "0", "0"},
      {{{"LEER.BMP", "", "", "", "", "", "", "", ""}, true}, "0", "0", "0", "0"},
      {{{"GRÖßE.GIF", "A:\\ÄRGER\\", "V", "B", "662", "1x65535", "65536", "GIF89a", "Umlaute äöü"}}, "662", "1", "65535", "16"},
  };
  std::vector<TRow> rows;
  for (const auto& c : cases) rows.push_back(c.row);
  WriteCatalogue("KAT.DBF", rows);
  const std::string before = ReadFile("KAT.DBF");

  const TCliRun run = Cli({"extend", "KAT.DBF"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The count includes the two deleted records, and it goes to standard error, leaving standard
  // output empty.
  EXPECT_EQ(run.err, "5 entries extended\n");
  EXPECT_EQ(run.out, "");

  const std::string after = ReadFile("KAT.DBF");
  // The last byte is the end mark, so five records give 641 + 5 * 589 + 1 = 3587 bytes. It is an
  // ASSERT because the substr calls below rely on this length.
  ASSERT_EQ(after.size(), kExtendedHeader + rows.size() * kExtendedRecord + 1);
  EXPECT_EQ(after.substr(4, 4), before.substr(4, 4));  // the count
  EXPECT_EQ(after.back(), '\x1A');
  std::vector<std::string> expected;
  // One index serves the cases, the old file and the new one, which works only because extending
  // keeps the order. For n = 1 the old record starts at 321 + 162 = 483 and the new one at 641 +
  // 589 = 1230.
  for (size_t n = 0; n < rows.size(); ++n) {
    SCOPED_TRACE(rows[n].values[0]);
    const auto& c = cases[n];
    const std::string classic = before.substr(kClassicHeader + n * kClassicRecord, kClassicRecord);
    const std::string record = after.substr(kExtendedHeader + n * kExtendedRecord, kExtendedRecord);
    EXPECT_EQ(record.substr(0, kClassicRecord), classic);  // flag and the nine as they were
    EXPECT_EQ(record.substr(kClassicRecord), ExtendedTail(c.bytes, c.width, c.height, c.bits));
    std::string line = rows[n].deleted ? "DELETED" : "LIVE";
    for (const std::string& v : rows[n].values) {
      // The dump gives the values as CP437 bytes without the blanks that pad them, so the expected
      // text is converted and trimmed in the same way.
      std::string stored = dos::Cp437FromUtf8(v);
      while (!stored.empty() && stored.back() == ' ') stored.pop_back();
      line += "|" + stored;
    }
    // Of the two bars at the start, one ends REMARK and the other the empty HOSTPATH. After BITS
    // come three empty texts, ORIENT as 0 and an empty PRINT. The first literal is made a
    // std::string because two plain literals joined by + would not compile.
    line += std::string("||") + c.bytes + "|" + c.width + "|" + c.height + "|" + c.bits + "||||0|";
    expected.push_back(line);
  }
  std::vector<std::string> fields;
  std::vector<std::string> read = DbfreadLines(HostPath("KAT.DBF"), fields);
  // dbfread gives the live records first, then the deleted ones.
  std::stable_partition(expected.begin(), expected.end(), [](const std::string& l) { return l.starts_with("LIVE"); });
  EXPECT_EQ(read, expected);
  // The fixed indexes below need all 19 descriptions, so a shorter list has to stop the test here.
  ASSERT_EQ(fields.size(), 19u);
  // A description gives name, type, width and decimals.
  EXPECT_EQ(fields[9], "HOSTPATH C 254 0");
  EXPECT_EQ(fields[10], "BYTES N 15 0");
  EXPECT_EQ(fields[17], "ORIENT N 1 0");
  EXPECT_EQ(fields[18], "PRINT C 16 0");
  // Nothing left beside it, and a second run finds it extended.
  EXPECT_FALSE(std::ifstream(HostPath("GRDEX$$$.DBF")).good());
  // The second run must notice the extended fields and refuse; converting again would add them
  // twice or wipe what they hold.
  const TCliRun again = Cli({"extend", "KAT.DBF"});
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err, "grafidex extend: cannot extend KAT.DBF: already an extended catalogue\n");
  EXPECT_EQ(ReadFile("KAT.DBF"), after);
}

TEST_F(ExtendTest, AnEmptyCatalogueAndOneInADirectoryAreExtendedToo) {
  MakeDir("SUB");
  WriteCatalogue("SUB/LEER.DBF", {});
  // The catalogue is given by its host path and lies in a subdirectory, while the other runs use a
  // bare name.
  const TCliRun run = Cli({"extend", HostPath("SUB/LEER.DBF")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "0 entries extended\n");
  // With no records the header and the end mark remain, 642 bytes.
  EXPECT_EQ(ReadFile("SUB/LEER.DBF").size(), kExtendedHeader + 1);
  WriteCatalogue("EINS.DBF", {{{"A.GIF"}}});
  EXPECT_EQ(Cli({"extend", "EINS.DBF"}).err, "1 entry extended\n");
}

TEST_F(ExtendTest, WhatItRefusesIsLeftAsItWas) {
  WriteCatalogue("K.DBF", {{{"A.GIF", "A:\\", "V", "B", "1", "1x1", "2", "GIF", ""}}});
  MakeDir("ORDNER.DBF");
  // The first field descriptor begins at byte 32, right after the fixed part of the header, and
  // starts with the field's name. NAMX is as long as NAME, so the table stays readable and only
  // lacks a field that a catalogue must have.
  WriteFile("ANDERS.DBF", ReadFile("K.DBF").replace(32, 4, "NAMX"));  // NAME renamed
  const struct {
    const char* file;
    std::string err;
  } cases[] = {
      {"NOPE.DBF", "cannot open NOPE.DBF: no such file"},
      {"ORDNER.DBF", "cannot open ORDNER.DBF: not a regular file"},
      {"ANDERS.DBF", "cannot use ANDERS.DBF: not a catalogue (no field NAME)"},
  };
  for (const auto& c : cases) {
    // The state is taken again for each case just before the run, so the comparison covers this
    // run and nothing earlier.
    const TFileState before = StateOf(c.file);
    const TCliRun run = Cli({"extend", c.file});
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_EQ(run.err, "grafidex extend: " + c.err + "\n");
    EXPECT_TRUE(StateOf(c.file) == before) << c.file;
  }
  // One that the full screen holds.
  Term().Key("Enter");  // the loader's notice
  // The application holds the table open from here until CloseDatabase below, and that is the
  // reason the command must refuse it.
  App().LoadDatabase("C:\\K.DBF");
  ASSERT_TRUE(App().DatabaseOpen);
  const TFileState before = StateOf("K.DBF");
  const TCliRun run = Cli({"extend", "K.DBF"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "grafidex extend: cannot write K.DBF: in use by another program\n");
  EXPECT_TRUE(StateOf("K.DBF") == before);
  App().CloseDatabase();
  // The same command on the same file works once the table is closed, which shows that the refusal
  // came from the open table and not from the catalogue.
  EXPECT_EQ(Cli({"extend", "K.DBF"}).status, 0);
  // The work file's own name is no catalogue to extend in place.
  WriteCatalogue("GRDEX$$$.DBF", {{{"A.GIF"}}});
  // The conversion writes its result under this name first, so a catalogue that already has it
  // would be overwritten by its own work file.
  const TFileState work = StateOf("GRDEX$$$.DBF");
  const TCliRun self = Cli({"extend", "GRDEX$$$.DBF"});
  EXPECT_EQ(self.status, 2);
  EXPECT_EQ(self.err,
            "grafidex extend: cannot extend GRDEX$$$.DBF: the work file needs its name (rename the catalogue "
            "first)\n");
  EXPECT_TRUE(StateOf("GRDEX$$$.DBF") == work);
}

// A copy cut short: the records the file holds are extended, those the
// header announces beyond its end do not exist.
TEST_F(ExtendTest, ACatalogueCutShortKeepsTheRecordsItHolds) {
  WriteCatalogue("KURZ.DBF", {{{"A.GIF", "", "", "", "12"}}, {{"B.GIF", "", "", "", "34"}}, {{"C.GIF"}}});
  std::string bytes = ReadFile("KURZ.DBF");
  // Two whole records and 40 bytes of the third remain, 321 + 324 + 40 = 685 bytes, while the
  // header still announces three.
  WriteFile("KURZ.DBF", bytes.substr(0, kClassicHeader + 2 * kClassicRecord + 40));
  const TCliRun run = Cli({"extend", "KURZ.DBF"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "2 entries extended\n");
  const std::string after = ReadFile("KURZ.DBF");
  // The torn third record is dropped entirely and the end mark follows the second: 641 + 2 * 589 +
  // 1 = 1820 bytes.
  ASSERT_EQ(after.size(), kExtendedHeader + 2 * kExtendedRecord + 1);
  // One byte is skipped for the deleted flag, which stands before NAME.
  EXPECT_EQ(after.substr(kExtendedHeader + kExtendedRecord + 1, 5), "B.GIF");
  // BYTES begins after the 162 bytes of the classic record and the 254 of HOSTPATH. Reading 34
  // there shows that the second record was filled from its own SIZE.
  EXPECT_EQ(after.substr(kExtendedHeader + kExtendedRecord + kClassicRecord + 254, 15), Right("34", 15));
}

// A work file that cannot be made: the catalogue stays, the reason is named.
TEST_F(ExtendTest, AWorkFileThatCannotBeMadeLeavesTheCatalogue) {
  WriteCatalogue("K.DBF", {{{"A.GIF"}}});
  MakeDir("GRDEX$$$.DBF");
  // A file inside keeps the directory from being removed as if it were an old, empty leftover, so
  // the name stays blocked for the whole run.
  WriteFile("GRDEX$$$.DBF/DRIN.TXT", "x");
  const TFileState before = StateOf("K.DBF");
  const TCliRun run = Cli({"extend", "K.DBF"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "grafidex extend: cannot extend K.DBF: access denied\n");
  EXPECT_TRUE(StateOf("K.DBF") == before);
  EXPECT_EQ(ReadFile("GRDEX$$$.DBF/DRIN.TXT"), "x");
}

}  // namespace

namespace {

// A table of the nine (in an order of its own) and count fields of its
// own, NOTE1, NOTE2, ..., plus BYTES as a text, written by the engine with
// one record.
void WriteTableWithFieldsOfItsOwn(const std::string& dosName, int count) {
  // Written through the table engine and not as raw bytes, because the fixture's catalogue has the
  // usual nine fields in their usual order.
  TDbfTable table;
  const std::vector<TDbfFieldDef> nine = {
      {"REMARK", 'C', 30}, {"NAME", 'C', 12}, {"DIR", 'C', 65}, {"VOLUME", 'C', 11}, {"BOX", 'C', 11},
      {"SIZE", 'C', 8},    {"RES", 'C', 9},   {"COLORS", 'C', 5}, {"TYPE", 'C', 10}};
  std::vector<TDbfFieldDef> fields = nine;
  // BYTES has the name of an extended field but is a text of 8. It must be kept as it is, and a
  // second BYTES must not be added.
  fields.push_back({"BYTES", 'C', 8});
  for (int i = 1; i <= count; ++i) fields.push_back({"NOTE" + std::to_string(i), 'C', 6});
  table.FieldCount = static_cast<uint16_t>(fields.size());
  // The engine counts its fields from 1, hence the shift by one.
  for (size_t i = 0; i < fields.size(); ++i) table.Fields[static_cast<int>(i) + 1] = fields[i];
  DbfCreate(table, dosName);
  ASSERT_EQ(DbfResult, 0);
  DbfAppendBlank(table);
  // The values go into the record just appended; fields not listed stay blank. NOTE1 is among
  // them, so count must be at least 1.
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"NAME", "HAFEN.PCX"}, {"SIZE", "4069"}, {"RES", "640x480"}, {"BYTES", "viel"},
           {"REMARK", "Abend"}, {"NOTE1", "eins"}})
    DbfSetField(table, name, value);
  // The table must be closed before the command runs, because extend refuses one that is in use.
  DbfClose(table);
}

}  // namespace

// The table's own fields stay, in their order and with their values; the
// extended ones it lacks follow them.
TEST_F(ExtendTest, AClassicTableKeepsItsOwnFieldsAndGetsTheExtendedOnesAfterThem) {
  WriteTableWithFieldsOfItsOwn("C:\\EIGEN.DBF", 2);
  const TCliRun run = Cli({"extend", "EIGEN.DBF"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> fields;
  const std::vector<std::string> read = DbfreadLines(HostPath("EIGEN.DBF"), fields);
  // Ten of the names come from the table's nine and its BYTES, two are the notes, and nine
  // extended ones follow, 21 in all. BYTES keeps its place and type, so no numeric BYTES appears
  // after HOSTPATH.
  const std::vector<std::string> expectedFields = {
      "REMARK C 30 0", "NAME C 12 0",    "DIR C 65 0",      "VOLUME C 11 0",  "BOX C 11 0",
      "SIZE C 8 0",    "RES C 9 0",      "COLORS C 5 0",    "TYPE C 10 0",    "BYTES C 8 0",
      "NOTE1 C 6 0",   "NOTE2 C 6 0",    "HOSTPATH C 254 0", "WIDTH N 10 0",  "HEIGHT N 10 0",
      "BITS N 3 0",    "MODIFIED C 19 0", "TAKEN C 19 0",    "CAMERA C 80 0", "ORIENT N 1 0",
      "PRINT C 16 0"};
  EXPECT_EQ(fields, expectedFields);
  // WIDTH and HEIGHT are taken from RES although the fields stand in another order, so they are
  // found by name. The text "viel" in BYTES is not replaced by the 4069 of SIZE, and the blank
  // COLORS gives BITS 0.
  EXPECT_EQ(read, std::vector<std::string>{"LIVE|Abend|HAFEN.PCX||||4069|640x480|||viel|eins|||640|480|0||||0|"});
}

TEST_F(ExtendTest, ATableWithTooManyFieldsOfItsOwnIsLeftAsItWas) {
  WriteTableWithFieldsOfItsOwn("C:\\VOLL.DBF", 32);  // 42 fields, 9 more would be 51
  const std::string before = ReadFile("VOLL.DBF");
  const TCliRun run = Cli({"extend", "VOLL.DBF"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "grafidex extend: cannot extend VOLL.DBF: its fields and the extended ones are more than the 50 a "
            "table holds\n");
  // The limit has to be checked before anything is written: the table keeps its bytes and no work
  // file is left beside it.
  EXPECT_EQ(ReadFile("VOLL.DBF"), before);
  EXPECT_FALSE(std::ifstream(HostPath("GRDEX$$$.DBF")).good());
}
