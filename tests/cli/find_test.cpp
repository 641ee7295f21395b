// grafidex find over catalogues written from the file format: the name
// folded as DOS folds it, deleted records left out, each filter, the line
// format, the exit codes, and the catalogues left as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "cli/find.h"
#include "dos/hostpathtext.h"
#include "support/hosttree.h"

using namespace clitest;

namespace {

// Two classic catalogues serve these tests, so that a search over several files and the order of
// its results can be checked. The helper reduces the output to file names, which keeps the tables
// of cases short.
class FindTest : public CliTest {
 protected:
  void SetUp() override {
    // The records are chosen in pairs that a loose match would confuse: BÄR.GIF and bärchen.pcx
    // differ in case, as do their volumes, boxes 1 and 12 share a beginning, and so do GIF89a and
    // GIF87a. HÄUSER.BMP is deleted. The remark of MEER.TGA holds a tab and an escape sequence
    // that must not reach the output raw.
    WriteCatalogue("K1.DBF", {
        {{"BÄR.GIF", "A:\\TIERE\\", "FOTOS1", "1", "1000", "20x10", "256", "GIF89a", "Braunbär"}},
        {{"bärchen.pcx", "A:\\", "fotos1", "2", "2000", "8x8", "16", "PCX 5", ""}},
        {{"HÄUSER.BMP", "A:\\", "FOTOS1", "1", "300", "1x1", "2", "Bitmap", "gelöscht"}, true},
        {{"MEER.TGA", "A:\\", "FOTOS2", "1", "4000", "9x9", "0", "TGA", "a\tb\x1b[2J"}},
        {{"KÄSE.GIF", "B:\\", "FOTOS1", "12", "50", "3x3", "2", "GIF87a", " vorn"}},
    });
    WriteCatalogue("K2.DBF", {
        {{"ZEBRA.GIF", "A:\\", "ZOO", "7", "10", "1x1", "2", "GIF89a", "Streifen"}},
        {{"BÄR2.GIF", "A:\\", "ZOO", "7", "11", "1x1", "2", "GIF89a", ""}},
    });
  }

  // The names of the lines found, in order.
  static std::vector<std::string> Names(const std::string& out) {
    std::vector<std::string> names;
    for (size_t start = 0; start < out.size();) {
      // The output must end in a line feed. Without one, end would be npos and the start computed
      // from it would be 0, so the loop would begin again.
      const size_t end = out.find('\n', start);
      const std::string line = out.substr(start, end - start);
      // The path is the third column, between the second and the third tab.
      const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
      const std::string path = line.substr(b + 1, c - b - 1);
      // From A:\TIERE\BÄR.GIF this keeps BÄR.GIF. Without a backslash, npos + 1 is 0 and the whole
      // path is taken.
      names.push_back(path.substr(path.find_last_of('\\') + 1));
      start = end + 1;
    }
    return names;
  }
};

TEST_F(FindTest, NamesFoldedFiltersExactDeletedLeftOut) {
  struct TCase {
    std::vector<std::string> args;
    std::vector<std::string> names;
    int status;
  };
  using V = std::vector<std::string>;
  // TEXT is a piece of the name: "äR.g" fits BÄR.GIF but not bärchen.pcx, where "ch" follows. The
  // filters want the whole value, though in any case of letters, so box 1 leaves out box 12 and
  // type GIF finds nothing. Several conditions must all hold. Options are tried in both forms,
  // --box 2 and --box=2, and results follow the order in which the catalogues are named.
  const TCase cases[] = {
      {{"bär", "K1.DBF"}, {"BÄR.GIF", "bärchen.pcx"}, 0},
      {{"BÄR", "K1.DBF"}, {"BÄR.GIF", "bärchen.pcx"}, 0},
      {{"äR.g", "K1.DBF"}, {"BÄR.GIF"}, 0},
      {{"äuser", "K1.DBF"}, {}, 1},  // only in a deleted record
      {{"", "K1.DBF"}, {"BÄR.GIF", "bärchen.pcx", "MEER.TGA", "KÄSE.GIF"}, 0},
      {{"--volume", "FOTOS1", "", "K1.DBF"}, {"BÄR.GIF", "bärchen.pcx", "KÄSE.GIF"}, 0},
      {{"--volume", "fotos", "", "K1.DBF"}, {}, 1},  // whole values only
      {{"--box", "1", "", "K1.DBF"}, {"BÄR.GIF", "MEER.TGA"}, 0},
      {{"--type", "gif89A", "", "K1.DBF"}, {"BÄR.GIF"}, 0},
      {{"--type", "GIF", "", "K1.DBF"}, {}, 1},
      {{"--type", "pcx 5", "--box=2", "--volume=FOTOS1", "b", "K1.DBF"}, {"bärchen.pcx"}, 0},
      {{"--box=", "", "K1.DBF"}, {}, 1},  // an empty box: none has one
      {{"bär", "K2.DBF", "K1.DBF"}, {"BÄR2.GIF", "BÄR.GIF", "bärchen.pcx"}, 0},
      {{"写真", "K1.DBF"}, {}, 1},  // no catalogue can hold it
      {{"gif ", "K1.DBF"}, {}, 1},  // the blanks that fill NAME are no part of it
      {{" ", "K1.DBF"}, {}, 1},
  };
  for (const TCase& c : cases) {
    V args{"find"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TCliRun run = Cli(args);
    // The arguments are joined for the failure message alone, in quotes so that an empty one or a
    // blank can be seen.
    std::string joined;
    for (const std::string& a : c.args) joined += "'" + a + "' ";
    EXPECT_EQ(Names(run.out), c.names) << joined;
    // 0 means something was found and 1 that nothing was. Finding nothing is no error, so standard
    // error stays empty in both cases.
    EXPECT_EQ(run.status, c.status) << joined;
    EXPECT_EQ(run.err, "") << joined;
  }
}

TEST_F(FindTest, ALineHoldsTheFieldsAndTheCatalogueAsGiven) {
  // The letter r is in three live names of K1.DBF and in both of K2.DBF; KÄSE.GIF has none. One
  // catalogue is given by host path and one by bare name, and the last column must repeat each as
  // typed. The empty column before it is the host path, which a classic catalogue does not have.
  const TCliRun run = Cli({"find", "r", HostPath("K1.DBF"), "K2.DBF"});
  EXPECT_EQ(run.status, 0);
  // Control bytes of the data come out as their glyphs: a tab in a remark
  // cannot split the line, an escape sequence cannot act on a terminal.
  EXPECT_EQ(run.out,
            "FOTOS1\t1\tA:\\TIERE\\BÄR.GIF\t1000\tGIF89a\tBraunbär\t\t" + HostPath("K1.DBF") + "\n"
            "fotos1\t2\tA:\\bärchen.pcx\t2000\tPCX 5\t\t\t" + HostPath("K1.DBF") + "\n"
            "FOTOS2\t1\tA:\\MEER.TGA\t4000\tTGA\ta○b←[2J\t\t" + HostPath("K1.DBF") + "\n"
            "ZOO\t7\tA:\\ZEBRA.GIF\t10\tGIF89a\tStreifen\t\tK2.DBF\n"
            "ZOO\t7\tA:\\BÄR2.GIF\t11\tGIF89a\t\t\tK2.DBF\n");
}

TEST_F(FindTest, CataloguesThatCannotBeReadAreNamedAndTheOthersSearched) {
  WriteFile("TEXT.DBF", "This is a text file, not a table of any kind at all.\n");
  WriteFile("EMPTY.DBF", "");
  // A header announcing 60 fields, more than a table may have.
  std::string hostile = cattest::CatalogHeaderImage(0);
  // The header length is stored low byte first at offsets 8 and 9. 60 fields need 33 + 1920 = 1953
  // bytes, hex 7A1, so A1 goes to offset 8 and 07 to offset 9. The rest of the header stays valid,
  // which leaves the length as the reason for the refusal.
  hostile[8] = static_cast<char>((33 + 60 * 32) & 0xFF);
  hostile[9] = static_cast<char>((33 + 60 * 32) >> 8);
  WriteFile("WIDE.DBF", hostile);
  MakeDir("ORDNER.DBF");
  // A catalogue beside drive C:'s directory, on no drive.
  const std::string off = testsupport::MakeTempDir("grdex-cli-off");
  const std::string offDrives = off + "/K1.DBF";
  // The copy is a sound catalogue, so the place where it lies is the one thing that can be
  // refused.
  std::filesystem::copy_file(HostPath("K1.DBF"), offDrives);
  struct TCase {
    std::string catalogue;
    const char* reason;
  };
  const TCase cases[] = {
      {offDrives, "not on any drive of GRDEX_DRIVES"},
      {"NOPE.DBF", "no such file"},
      {"TEXT.DBF", "not a table file (its header cannot be read)"},
      {"EMPTY.DBF", "not a table file (shorter than its header)"},
      {"WIDE.DBF", "not a table file (its header cannot be read)"},
      {"ORDNER.DBF", "not a regular file"},
  };
  for (const TCase& c : cases) {
    // The bad catalogue comes first and K2.DBF after it, so a search that gave up at the first
    // failure would lose BÄR2.GIF.
    const TCliRun run = Cli({"find", "bär", c.catalogue, "K2.DBF"});
    // A catalogue that could not be read outweighs a match: the status is 2 although the other one
    // gave a line.
    EXPECT_EQ(run.status, 2) << c.catalogue;
    EXPECT_EQ(run.err, "grafidex find: cannot open " + c.catalogue + ": " + c.reason + "\n");
    EXPECT_EQ(Names(run.out), std::vector<std::string>{"BÄR2.GIF"}) << c.catalogue;
  }
  testsupport::RemoveTree(off);
}

TEST_F(FindTest, ReadersLeaveTheCatalogueAsItWas) {
  // Old times, so that any write would show.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  // Access and modification time are both set back, and the state is taken only afterwards. Had
  // they been recent, a write within the same tick of the clock could go unseen.
  ASSERT_EQ(utimensat(AT_FDCWD, HostPath("K1.DBF").c_str(), old, 0), 0);
  const TFileState before = StateOf("K1.DBF");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"find", "bär", "K1.DBF"}, {"csv", "K1.DBF"}, {"csv", "K1.DBF", "K1.CSV"}, {"stats", "K1.DBF"}}) {
    // The exact status does not matter here, but a command that failed to open the catalogue would
    // prove nothing about leaving it alone.
    EXPECT_NE(Cli(args).status, 2) << args[0];
    EXPECT_TRUE(StateOf("K1.DBF") == before) << args[0];
  }
}

// An extended catalogue: TEXT is looked for in NAME and in the whole host
// path, each line shows the host path before the catalogue.
class FindExtendedTest : public CliTest {
 protected:
  void SetUp() override {
    // The DOS name and the host path differ in nearly every row, so a match tells which of the two
    // was searched. The CP437 path is split after \xe1 because the e of "en" would count as a hex
    // digit, and 写真 has no CP437 form and goes through the encoder. HAND.GIF has an empty host
    // path.
    WriteExtendedCatalogue("EXT.DBF", {
        {{"PXL_2~1.JPG", "A:\\DCIM\\", "HANDY", "", "", "", "", "JPEG", ""}, "DCIM/PXL_20260612_183012345.jpg"},
        {{"IMG-20~1.JPG", "A:\\WHATSAPP\\MEDIA\\", "HANDY", "", "", "", "", "JPEG", ""},
         "WhatsApp/Media/WhatsApp Images/IMG-20260612-WA0001.jpg"},
        {{"GRSSEN.PNG", "A:\\SCREEN~1\\", "HANDY", "", "", "", "", "PNG", ""}, "Screenshots/Gr\x94\xe1" "en.png"},
        {{"FOTO~1.JPG", "A:\\", "HANDY", "", "", "", "", "JPEG", ""}, dos::EncodeHostPathText("写真/Foto.jpg")},
        {{"HAND.GIF", "A:\\", "HANDY", "", "", "", "", "GIF89a", "von Hand"}, ""},
    });
    // A classic catalogue in the same search has to give an empty host path column and not a
    // shorter line.
    WriteCatalogue("K.DBF", {{{"PXLALT.GIF", "A:\\", "DISK1", "1", "10", "1x1", "2", "GIF89a", ""}}});
  }

  // Column n (from 0) of each line.
  static std::vector<std::string> Column(const std::string& out, size_t n) {
    std::vector<std::string> values;
    for (size_t start = 0; start < out.size();) {
      const size_t end = out.find('\n', start);
      size_t from = start;
      // Skips n tabs from the start of the line. The lines must have that many, or the search
      // would wrap round to the beginning of the text.
      for (size_t i = 0; i < n; ++i) from = out.find('\t', from) + 1;
      // Stopping at a tab or a line feed makes this work for the last column as well.
      values.push_back(out.substr(from, out.find_first_of("\t\n", from) - from));
      start = end + 1;
    }
    return values;
  }
};

TEST_F(FindExtendedTest, HostPathsAreSearchedFoldedAndShown) {
  struct TCase {
    std::string text;
    std::vector<std::string> hostPaths;
  };
  // The empty paths among the results are matches by NAME: "pxl" also finds PXLALT.GIF. "~1" does
  // not find GRSSEN.PNG, whose ~1 stands in DIR, so DIR is not searched. An empty TEXT finds all
  // six records, the last two being HAND.GIF and PXLALT.GIF.
  const TCase cases[] = {
      {"pxl", {"DCIM/PXL_20260612_183012345.jpg", ""}},
      {"whatsapp", {"WhatsApp/Media/WhatsApp Images/IMG-20260612-WA0001.jpg"}},
      {"whatsapp images/img", {"WhatsApp/Media/WhatsApp Images/IMG-20260612-WA0001.jpg"}},
      {"Größen", {"Screenshots/Größen.png"}},
      {"GRÖSSEN", {}},  // folded as DOS folds: ß stays ß
      {"gröSSen", {}},
      {"grö", {"Screenshots/Größen.png"}},
      {"写真", {"写真/Foto.jpg"}},
      {"dcim/", {"DCIM/PXL_20260612_183012345.jpg"}},
      {"~1", {"DCIM/PXL_20260612_183012345.jpg", "WhatsApp/Media/WhatsApp Images/IMG-20260612-WA0001.jpg",
              "写真/Foto.jpg"}},  // the DOS names are searched too
      {"hand.gif", {""}},
      {"", {"DCIM/PXL_20260612_183012345.jpg", "WhatsApp/Media/WhatsApp Images/IMG-20260612-WA0001.jpg",
            "Screenshots/Größen.png", "写真/Foto.jpg", "", ""}},
  };
  for (const TCase& c : cases) {
    const TCliRun run = Cli({"find", c.text, "EXT.DBF", "K.DBF"});
    // Column 6, counted from 0, is the host path; the name of the catalogue follows it.
    EXPECT_EQ(Column(run.out, 6), c.hostPaths) << c.text;
    EXPECT_EQ(run.status, c.hostPaths.empty() ? 1 : 0) << c.text;
    EXPECT_EQ(run.err, "") << c.text;
  }
  const TCliRun run = Cli({"find", "größen", "EXT.DBF"});
  // The lower-case ö of the search finds the stored path, and the line shows the path as it was
  // written, not folded. SIZE, BOX and REMARK are empty but keep their tabs.
  EXPECT_EQ(run.out, "HANDY\t\tA:\\SCREEN~1\\GRSSEN.PNG\t\tPNG\t\tScreenshots/Größen.png\tEXT.DBF\n");
}

}  // namespace

namespace {

// Photos with their dates taken and cameras, beside a classic catalogue
// that has neither field.
class FindPhotoFactsTest : public CliTest {
 protected:
  void SetUp() override {
    // Name, volume, date and camera are all that vary. The host path is made from the name, so
    // "dcim/b" can pick out B.JPG, and width and height stay empty.
    auto photo = [](std::string name, std::string volume, std::string taken, std::string camera) {
      return TExtendedRow{{name, "A:\\DCIM\\", volume, "", "", "", "", "JPEG", ""}, "DCIM/" + name, "1000", "", "",
                          taken, camera};
    };
    // The dates differ in day, month and year, so each longer beginning narrows the result. D.JPG
    // has the day of A.JPG but another year, and E.JPG has neither date nor camera.
    WriteExtendedCatalogue("EXT.DBF", {
        photo("A.JPG", "KARTE1", "2026-06-12 18:30:12", "Google Pixel 8"),
        photo("B.JPG", "KARTE1", "2026-06-30 09:00:00", "Canon EOS 80D"),
        photo("C.JPG", "KARTE2", "2026-07-01 10:00:00", "Google Pixel 8"),
        photo("D.JPG", "KARTE2", "2025-06-12 10:00:00", "Ärger Kamera Ü1"),
        photo("E.JPG", "KARTE2", "", ""),
    });
    WriteCatalogue("K.DBF", {{{"ALT.GIF", "A:\\", "DISK1", "1", "10", "1x1", "2", "GIF89a", ""}}});
  }

  static std::string Names(const std::string& out) {
    std::string names;
    for (size_t start = 0; start < out.size();) {
      const size_t end = out.find('\n', start);
      const std::string line = out.substr(start, end - start);
      const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
      const std::string path = line.substr(b + 1, c - b - 1);
      // The blank goes between names and not after them, so an empty result is an empty string,
      // which the test takes as nothing found.
      if (!names.empty()) names += ' ';
      names += path.substr(path.find_last_of('\\') + 1);
      start = end + 1;
    }
    return names;
  }
};

TEST_F(FindPhotoFactsTest, TakenByItsBeginningCameraByAPieceFolded) {
  struct TCase {
    std::vector<std::string> args;
    std::string names;
  };
  // --taken compares from the first character, so "06-12" finds nothing although two dates contain
  // it. An empty value fits all records, even E.JPG and the classic ALT.GIF, which have no date.
  // --camera looks for a piece and folds umlauts too: "ü" finds "Ü1". Combined options must all
  // hold: pixel gives A and C, and 2026-06 then leaves A.
  const TCase cases[] = {
      {{"--taken", "2026", ""}, "A.JPG B.JPG C.JPG"},
      {{"--taken", "2026-06", ""}, "A.JPG B.JPG"},
      {{"--taken=2026-06-12", ""}, "A.JPG"},
      {{"--taken", "2026-06-12 18:30:12", ""}, "A.JPG"},
      {{"--taken", "06-12", ""}, ""},  // the beginning, not a piece
      {{"--taken", "", ""}, "A.JPG B.JPG C.JPG D.JPG E.JPG ALT.GIF"},
      {{"--camera", "pixel", ""}, "A.JPG C.JPG"},
      {{"--camera", "GOOGLE PIXEL 8", ""}, "A.JPG C.JPG"},
      {{"--camera", "eos", ""}, "B.JPG"},
      {{"--camera", "ärger kamera ü", ""}, "D.JPG"},
      {{"--camera", "写真", ""}, ""},  // no CP437 form: no CAMERA holds it
      {{"--camera", "nikon", ""}, ""},
      {{"--camera", "pixel", "--taken", "2026-06", ""}, "A.JPG"},
      {{"--camera", "pixel", "--volume", "karte2", ""}, "C.JPG"},
      {{"--camera", "pixel", "c.jpg"}, "C.JPG"},
      {{"--taken", "2026", "dcim/b"}, "B.JPG"},
      {{"--camera", "pixel", "--type", "gif89a", ""}, ""},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args = {"find"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The last argument of each case is TEXT, so the catalogues have to be added after it.
    args.insert(args.end(), {"EXT.DBF", "K.DBF"});
    const TCliRun run = Cli(args);
    std::string joined;
    for (const std::string& a : c.args) joined += "'" + a + "' ";
    EXPECT_EQ(Names(run.out), c.names) << joined;
    // The expected status follows from the expected names. The classic catalogue without either
    // field must not turn it into an error.
    EXPECT_EQ(run.status, c.names.empty() ? 1 : 0) << joined;
    EXPECT_EQ(run.err, "") << joined;
  }
}

}  // namespace
