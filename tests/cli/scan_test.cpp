// grafidex scan against the full-screen take-over: the same disk read by F9
// and "Alles übernehmen" (Enter on every proposal) and by the command gives
// the same catalogue file, byte for byte; then --new-only, the limits and
// what cannot be read or written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "cli/scan.h"
#include "intake/intake_fixture.h"
#include "pictures/scannedfile.h"

using namespace clitest;
using intake_test::CopyPicture;
using intake_test::LiveRecordsByDbfread;
using intake_test::OpenEmptyCatalogue;
using intake_test::WriteHostFile;

namespace {

using Rows = std::vector<std::vector<std::string>>;

class ScanTest : public CliTest {
 protected:
  // Drive A: five pictures of the four kinds (one below SUB), a text file
  // and the label URLAUB92001.
  void SetUp() override {
    disk = AddDrive('A');
    CopyPicture(disk, "B4.BMP", "BLUMEN.BMP");
    CopyPicture(disk, "G89_256.GIF", "FOTO.GIF");
    CopyPicture(disk, "P8X1.PCX", "HAUS.PCX");
    CopyPicture(disk, "T8.TGA", "MEER.TGA");
    CopyPicture(disk, "G87_2.GIF", "SUB/STRAND.GIF");
    // Photos, which only GRDEX_TYPES makes the scan collect.
    CopyPicture(disk, "photos/base.jpg", "DCIM/Urlaub am Meer.jpg");
    CopyPicture(disk, "photos/rgb.png", "DCIM/IMG_0001.PNG");
    WriteHostFile(disk + "/TEXT.DOC", std::string(200, 'x'));
    WriteHostFile(disk + "/.volume-label", "URLAUB92001\n");
  }

  Rows LiveRows(const std::string& catalogue) { return LiveRecordsByDbfread(HostPath(catalogue)); }

  std::string disk;
};

// How the full screen is told what the command gets as arguments.
struct TTakeOverCase {
  const char* name;
  std::vector<std::string> scanKeys;   // in the scan dialog, after the drive A
  std::string box, remark;              // typed into the first proposal
  std::vector<std::string> arguments;  // of the command, before A:... and the catalogue
  std::string medium;
  int pictures;
  const char* types = "";  // GRDEX_TYPES; empty: unset
};

const TTakeOverCase kTakeOvers[] = {
    {"Plain", {}, "", "", {}, "A:", 5},
    {"BoxAndRemark", {}, "12", "Bären am Meer", {"--box", "12", "--remark", "Bären am Meer"}, "A:", 5},
    {"NoSubdirs", {"Tab", "Tab", "Space"}, "", "", {"--no-subdirs"}, "A:", 4},
    {"StartDirectory", {"Tab", "Ctrl-Y", "\\SUB"}, "K 7", "", {"--box=K 7"}, "A:\\SUB", 1},
    {"LowerCase", {"Tab", "Ctrl-Y", "sub"}, "", "", {}, "a:sub", 1},
    {"Photos", {}, "", "", {}, "A:", 7, "gif pcx bmp tga jpg png"},
    {"PhotosOnly", {}, "4", "", {"--box", "4"}, "A:", 2, "JPG,PNG"},
};

class ScanLikeTakeOverTest : public ScanTest, public ::testing::WithParamInterface<TTakeOverCase> {};

TEST_P(ScanLikeTakeOverTest, GivesTheSameCatalogueFile) {
  const TTakeOverCase& c = GetParam();
  TPictureTypes types;
  std::string unknown;
  ASSERT_TRUE(ParsePictureTypes(c.types, types, unknown));
  // The full screen: F9, drive A (and the case's settings), OK, "Alles
  // übernehmen", box and remark typed into the first proposal, Enter on each.
  App().PictureTypes = types;
  OpenEmptyCatalogue(App(), "UI.DBF");
  Term().Key("F9").Type(c.medium.substr(0, 1));
  for (const std::string& key : c.scanKeys) {
    if (key == "Tab" || key == "Space" || key == "Ctrl-Y") Term().Key(key);
    else Term().Type(key);
  }
  Term().Key("Enter").Key("Alt-A");
  if (!c.box.empty()) Term().Key("Alt-B").Type(c.box);
  if (!c.remark.empty()) Term().Key("Alt-M").Type(c.remark);
  for (int i = 0; i < c.pictures; ++i) Term().Key("Enter");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(App().EntryList->Count(), c.pictures);
  App().CloseDatabase();

  std::vector<std::string> args{"scan"};
  args.insert(args.end(), c.arguments.begin(), c.arguments.end());
  args.push_back(c.medium);
  args.push_back("CLI.DBF");
  const TCliRun run = Cli(args, /*terminal=*/false, types);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, ScanClosingLine({c.pictures, 0}) + "\n");
  EXPECT_EQ(ReadFile("CLI.DBF"), ReadFile("UI.DBF"));
  EXPECT_EQ(LiveRows("CLI.DBF").size(), static_cast<size_t>(c.pictures));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanLikeTakeOverTest, ::testing::ValuesIn(kTakeOvers),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScanTest, ACatalogueOpenInTheProgramIsLeftAlone) {
  ASSERT_EQ(Cli({"scan", "A:\\SUB", "K.DBF"}).status, 0);
  Term().Key("Enter");  // the loader's notice
  App().LoadDatabase("C:\\K.DBF");
  ASSERT_TRUE(App().DatabaseOpen);
  const TFileState before = StateOf("K.DBF");
  const TCliRun run = Cli({"scan", "--new-only", "A:", "K.DBF"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "grafidex scan: cannot write K.DBF: in use by another program\n");
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(StateOf("K.DBF") == before);
  // Reading takes no lock: the readers answer all the same.
  EXPECT_EQ(Cli({"find", "strand", "K.DBF"}).status, 0);
  EXPECT_EQ(Cli({"stats", "K.DBF"}).status, 0);
  EXPECT_EQ(Cli({"csv", "K.DBF", "K.CSV"}).status, 0);
  EXPECT_TRUE(StateOf("K.DBF") == before);
  // Once the program has closed it, the scan goes in.
  App().CloseDatabase();
  EXPECT_EQ(Cli({"scan", "--new-only", "A:", "K.DBF"}).out, "4 pictures added, 1 skipped\n");
}

TEST(ScanClosingLine, CountsInWords) {
  EXPECT_EQ(ScanClosingLine({3, 1}), "3 pictures added, 1 skipped");
  EXPECT_EQ(ScanClosingLine({1, 0}), "1 picture added, 0 skipped");
  EXPECT_EQ(ScanClosingLine({0, 12}), "0 pictures added, 12 skipped");
  // Where the catalogue knows its pictures' places (an extended one).
  EXPECT_EQ(ScanClosingLine({3, 1, 2}), "3 pictures added (2 already catalogued elsewhere), 1 skipped");
  EXPECT_EQ(ScanClosingLine({1, 0, 0}), "1 picture added (0 already catalogued elsewhere), 0 skipped");
}

TEST_F(ScanTest, IntoAnExtendedCatalogueTheLineCountsThePicturesHeldElsewhere) {
  // Entries of another card with fingerprints; the pictures scanned now
  // carry none of theirs, so none of them is one of those.
  WriteExtendedCatalogue("EXT.DBF", {
      {{"STRAND.GIF", "A:\\SUB\\", "KARTE1", "", "", "", "", "GIF87a", ""}, "SUB/STRAND.GIF", "1000", "", "", "",
       "", "0123456789abcdef"},
  });
  const TCliRun run = Cli({"scan", "A:\\SUB", "EXT.DBF"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1 picture added (0 already catalogued elsewhere), 0 skipped\n");
  // A classic catalogue's line stays as it was.
  EXPECT_EQ(Cli({"scan", "A:\\SUB", "K.DBF"}).out, "1 picture added, 0 skipped\n");
}

TEST_F(ScanTest, NewOnlyTakesTheFilesAddedSinceAndTheDeletedAgain) {
  ASSERT_EQ(Cli({"scan", "--box", "1", "A:", "K.DBF"}).out, "5 pictures added, 0 skipped\n");
  // Two new pictures; FOTO.GIF's entry deleted in the catalogue.
  CopyPicture(disk, "P1X4.PCX", "NEU.PCX");
  CopyPicture(disk, "B8.BMP", "SUB/NEU.BMP");
  {
    TDbfTable table;
    DbfOpen(table, "C:\\K.DBF");
    DbfGoto(table, 2);
    ASSERT_EQ(DbfGetField(table, "NAME"), "FOTO.GIF");
    DbfDelete(table);
    DbfClose(table);
  }
  const TCliRun run = Cli({"scan", "--new-only", "--box", "2", "A:", "K.DBF"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "3 pictures added, 4 skipped\n");
  const Rows rows = LiveRows("K.DBF");
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[4][0] + " " + rows[4][3], "FOTO.GIF 2");
  EXPECT_EQ(rows[5][0] + " " + rows[5][1], "NEU.PCX A:\\");
  EXPECT_EQ(rows[6][0] + " " + rows[6][1], "NEU.BMP A:\\SUB\\");
  // Another label is another disk: nothing of it is held.
  WriteHostFile(disk + "/.volume-label", "URLAUB92002\n");
  EXPECT_EQ(Cli({"scan", "--new-only", "A:", "K.DBF"}).out, "7 pictures added, 0 skipped\n");
}

TEST_F(ScanTest, NothingIsMadeWhenTheMediumCannotBeReadOrHoldsNoPicture) {
  AddDrive('S', HostPath("SLOT") + "/*");  // a slot with no medium in it
  MakeDir("SLOT");
  MakeDir("LEER");
  WriteFile("LEER/TEXT.DOC", "x");
  struct TCase {
    const char* medium;
    int status;
    const char* message;
  };
  const TCase cases[] = {
      {"B:", 2, "grafidex scan: cannot read B:\\: drive B: is not in GRDEX_DRIVES\n"},
      {"s:", 2, "grafidex scan: cannot read s:\\: no medium in drive S:\n"},
      {"A:\\FEHLT", 2, "grafidex scan: cannot read A:\\FEHLT\\: no such directory or drive\n"},
      {"C:\\LEER", 1, "grafidex scan: no pictures found in C:\\LEER\\\n"},
  };
  for (const TCase& c : cases) {
    const TCliRun run = Cli({"scan", c.medium, "K.DBF"});
    EXPECT_EQ(run.status, c.status) << c.medium;
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(FileExists("K.DBF")) << c.medium;
  }
}

TEST_F(ScanTest, AnUnreadablePictureIsNamedAndLeftOutTheOthersStored) {
  ASSERT_EQ(symlink((disk + "/WEG.GIF").c_str(), (disk + "/KAPUTT.GIF").c_str()), 0);
  const TCliRun run = Cli({"scan", "A:", "K.DBF"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "grafidex scan: cannot read A:\\KAPUTT.GIF: no such file (left out)\n");
  EXPECT_EQ(run.out, "5 pictures added, 1 skipped\n");
  EXPECT_EQ(LiveRows("K.DBF").size(), 5u);
}

// A picture elsewhere, reached by a link on the medium, is none of the
// medium's: it is neither read nor catalogued. A link that stays on the
// medium is a picture like any other.
TEST_F(ScanTest, ALinkOffTheMediumIsNotCatalogued) {
  CopyPicture(Root(), "G89_256.GIF", "GEHEIM.GIF");  // on C:, whose directory is beside A:'s
  const std::string secret = HostPath("GEHEIM.GIF");
  ASSERT_EQ(symlink(secret.c_str(), (disk + "/WEG1.GIF").c_str()), 0);
  // From A:\SUB up past A:'s root and down into C:'s directory.
  const std::string escape = "../../" + Root().substr(Root().rfind('/') + 1) + "/GEHEIM.GIF";
  ASSERT_EQ(symlink(escape.c_str(), (disk + "/SUB/WEG2.GIF").c_str()), 0);
  ASSERT_EQ(symlink("FOTO.GIF", (disk + "/HIER.GIF").c_str()), 0);
  const TCliRun run = Cli({"scan", "A:", "K.DBF"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "6 pictures added, 0 skipped\n");
  std::vector<std::string> names;
  for (const auto& row : LiveRows("K.DBF")) names.push_back(row[1] + row[0]);
  EXPECT_EQ(names, (std::vector<std::string>{"A:\\BLUMEN.BMP", "A:\\FOTO.GIF", "A:\\HAUS.PCX",
                                             "A:\\HIER.GIF", "A:\\MEER.TGA", "A:\\SUB\\STRAND.GIF"}));
}

TEST_F(ScanTest, AFullDiskStopsTheScanAndKeepsWhatWasStored) {
  ASSERT_EQ(Cli({"scan", "A:\\SUB", "K.DBF"}).status, 0);  // 322 + 162 bytes
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const rlimit limited{322 + 3 * 162 + 1, saved.rlim_max};  // room for two more
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const TCliRun run = Cli({"scan", "A:", "K.DBF"});
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "grafidex scan: cannot write K.DBF: write error (disk full?)\n");
  EXPECT_EQ(run.out, "2 pictures added, 0 skipped\n");
  const Rows rows = LiveRows("K.DBF");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2][0], "FOTO.GIF");
}

TEST_F(ScanTest, TheTakeOversLimitsHold) {
  // A catalogue whose entry list would hold 10,000 lines takes one more
  // picture, as the take-over does, and then no more.
  std::vector<TRow> rows(MaxScanEntries, TRow{{"X.GIF", "Z:\\"}});
  WriteCatalogue("VOLL.DBF", rows);
  const TCliRun run = Cli({"scan", "A:", "VOLL.DBF"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "grafidex scan: cannot add A:\\FOTO.GIF: no more entries allowed in VOLL.DBF\n");
  EXPECT_EQ(run.out, "1 picture added, 0 skipped\n");

  struct TRoom {
    int listed;
    int32_t records;
    bool room;
  };
  for (const TRoom& r : {TRoom{0, 0, true}, TRoom{10000, 10000, true}, TRoom{10001, 10001, false},
                         TRoom{5, 65534, true}, TRoom{5, 65535, false}})
    EXPECT_EQ(TakeOverHasRoom(r.listed, r.records), r.room) << r.listed << " " << r.records;
}

TEST_F(ScanTest, ArgumentsAndCataloguesThatCannotBeUsed) {
  WriteFile("TEXT.DBF", "This is a text file, not a table of any kind at all.\n");
  struct TCase {
    std::vector<std::string> args;
    const char* message;
  };
  const TCase cases[] = {
      {{"--box", "123456789012", "A:", "K.DBF"}, "--box takes at most 11 characters of code page 437"},
      {{"--remark", "写真", "A:", "K.DBF"}, "--remark takes at most 30 characters of code page 437"},
      {{"A:\\" + std::string(68, 'D'), "K.DBF"},
       "A:\\DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD: the directory takes at "
       "most 67 characters of code page 437"},
      {{"A:", "TEXT.DBF"}, "cannot open TEXT.DBF: not a table file (its header cannot be read)"},
      {{"A:", "FEHLT/K.DBF"}, "cannot open FEHLT/K.DBF: no such directory or drive"},
      {{"A:", "Neue Bilder.dbf"},
       "cannot create Neue Bilder.dbf: a new catalogue needs a DOS file name (up to 8 characters, a dot "
       "and up to 3, such as BILDER.DBF)"},
  };
  const std::string text = ReadFile("TEXT.DBF");
  for (const TCase& c : cases) {
    std::vector<std::string> args{"scan"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TCliRun run = Cli(args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err, std::string("grafidex scan: ") + c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(FileExists("K.DBF"));
  EXPECT_FALSE(FileExists("Neue Bilder.dbf"));
  EXPECT_EQ(ReadFile("TEXT.DBF"), text);
}

TEST_F(ScanTest, ANewCatalogueGetsTheNameAsGiven) {
  for (const char* name : {"bilder", "karte.dbf", "Kat.DBF"}) {
    EXPECT_EQ(Cli({"scan", "A:\\SUB", name}).status, 0) << name;
    EXPECT_TRUE(FileExists(name)) << name;
    EXPECT_EQ(LiveRows(name).size(), 1u) << name;
  }
}

TEST_F(ScanTest, ProgressShowsOnATerminalOnly) {
  const TCliRun quiet = Cli({"scan", "A:", "K1.DBF"});
  EXPECT_EQ(quiet.err, "");
  const TCliRun shown = Cli({"scan", "A:", "K2.DBF"}, /*terminal=*/true);
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.err.rfind("\rSearching A:\\", 0), 0u) << shown.err;
  // The line is cleared at the end, before the closing line comes.
  EXPECT_TRUE(shown.err.ends_with("\r")) << shown.err;
  EXPECT_EQ(shown.out, "5 pictures added, 0 skipped\n");
}

}  // namespace
