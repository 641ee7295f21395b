// The rules of the picture commands as tables: disk prompt and picture path,
// the medium after the prompt, the interpreter's command line, start
// messages, copy destinations and the copy bar.
#include <gtest/gtest.h>

#include <string>

#include "dos/cp437.h"
#include "external/command.h"
#include "external/copy.h"
#include "external/medium.h"
#include "external/picture.h"

namespace {

// A place is known only when both directory and volume are given. An empty box still counts as
// known and leaves two blanks in the prompt, while an empty directory or a blank volume leaves
// prompt and path empty.
TEST(PicturePlace, PromptAndPathFromTheRecord) {
  struct TCase {
    const char* why;
    std::string dir, volume, box, name;
    bool known;
    std::string prompt, path;
  };
  const TCase cases[] = {
      {"the documented example", "A:\\URLAUB\\", "FOTOS1", "3", "FOTO.GIF", true,
       "Bitte Datenträger FOTOS1 aus Box 3 in Laufwerk A: einlegen !", "A:\\URLAUB\\FOTO.GIF"},
      {"empty box: two blanks", "A:\\URLAUB\\", "FOTOS1", "", "FOTO.GIF", true,
       "Bitte Datenträger FOTOS1 aus Box  in Laufwerk A: einlegen !", "A:\\URLAUB\\FOTO.GIF"},
      {"no trailing backslash", "A:\\URLAUB", "FOTOS1", "3", "FOTO.GIF", true,
       "Bitte Datenträger FOTOS1 aus Box 3 in Laufwerk A: einlegen !", "A:\\URLAUB\\FOTO.GIF"},
      {"no drive: the first two characters", "\\BILDER\\", "FOTOS1", "3", "X.PCX", true,
       "Bitte Datenträger FOTOS1 aus Box 3 in Laufwerk \\B einlegen !", "\\BILDER\\X.PCX"},
      {"the root", "A:\\", "V", "K1", "X.GIF", true,
       "Bitte Datenträger V aus Box K1 in Laufwerk A: einlegen !", "A:\\X.GIF"},
      {"trailing blanks go", "A:\\URLAUB\\   ", "FOTOS1     ", "3          ", "FOTO.GIF", true,
       "Bitte Datenträger FOTOS1 aus Box 3 in Laufwerk A: einlegen !", "A:\\URLAUB\\FOTO.GIF"},
      {"volume and box cut to 11", "A:", "ABCDEFGHIJKLMN", "123456789012", "F.GIF", true,
       "Bitte Datenträger ABCDEFGHIJK aus Box 12345678901 in Laufwerk A: einlegen !",
       "A:\\F.GIF"},
      {"empty volume", "A:\\URLAUB\\", "", "3", "FOTO.GIF", false, "", ""},
      {"blank volume", "A:\\URLAUB\\", "   ", "3", "FOTO.GIF", false, "", ""},
      {"empty directory", "", "FOTOS1", "3", "FOTO.GIF", false, "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.why);
    const TPicturePlace place = PicturePlaceOf(c.dir, c.volume, c.box, c.name);
    EXPECT_EQ(place.known, c.known);
    // The prompt is built in CP437 and the table is in UTF-8, so it is converted first. The paths
    // here are plain ASCII and compare directly.
    EXPECT_EQ(dos::Utf8FromCp437(place.prompt), c.prompt);
    EXPECT_EQ(place.path, c.path);
  }
  EXPECT_EQ(dos::Utf8FromCp437(UnknownPlaceText()),
            "Zu diesem Bild sind Verzeichnis oder Datenträger nicht bekannt !");
}

// Readiness is decided before the label: a drive that is not ready stays NotReady even with the
// matching label.
TEST(Medium, StateFromWhatTheDriveHolds) {
  struct TCase {
    const char* why;
    bool ready;
    std::string label, volume;
    TMediumState state;
  };
  // Labels match as a whole, apart from case and trailing blanks, so FOTOS10 does not pass for
  // FOTOS1. An empty label cannot contradict the entry and counts as Ready.
  const TCase cases[] = {
      {"the entry's medium", true, "FOTOS1", "FOTOS1", TMediumState::Ready},
      {"labels in any case and with blanks", true, "fotos1 ", "Fotos1   ", TMediumState::Ready},
      {"a medium without label", true, "", "FOTOS1", TMediumState::Ready},
      {"another label", true, "FOTOS2", "FOTOS1", TMediumState::OtherLabel},
      {"a longer label", true, "FOTOS10", "FOTOS1", TMediumState::OtherLabel},
      {"no medium", false, "", "FOTOS1", TMediumState::NotReady},
      {"no medium, whatever was said", false, "FOTOS1", "FOTOS1", TMediumState::NotReady},
  };
  for (const TCase& c : cases) EXPECT_EQ(MediumStateOf({c.ready, c.label}, c.volume), c.state) << c.why;
  // The second argument is the drive used when the path does not begin with a letter and a colon,
  // as with 1:\X.PCX. A drive letter found in the path comes back in upper case.
  EXPECT_EQ(PictureDriveOf("A:\\URLAUB\\FOTO.GIF", 'C'), 'A');
  EXPECT_EQ(PictureDriveOf("b:FOTO.GIF", 'C'), 'B');
  EXPECT_EQ(PictureDriveOf("\\BILDER\\X.PCX", 'C'), 'C');
  EXPECT_EQ(PictureDriveOf("1:\\X.PCX", 'D'), 'D');
}

// The catalogued size is text. Unless it is digits with optional blanks around them, there is
// nothing to compare and no difference is reported: 12 KB against 5 bytes is false, and so is +5
// against 6. Leading zeros do not matter, 00012 equals 12.
TEST(Medium, SizeAskedOnlyForANumberThatDiffers) {
  const struct {
    std::string size;
    uint64_t length;
    bool differs;
  } cases[] = {
      {"2137", 2137, false}, {"2138", 2137, true},  {" 2137   ", 2137, false}, {"0", 0, false},
      {"00012", 12, false},  {"", 5, false},        {"   ", 5, false},         {"12 KB", 5, false},
      {"-5", 5, false},      {"+5", 6, false},      {"1e3", 1000, false},      {"99999999", 1, true},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeDiffers(c.size, c.length), c.differs) << "'" << c.size << "'";
}

TEST(Medium, Messages) {
  EXPECT_EQ(dos::Utf8FromCp437(DriveNotReadyText('A')), "Laufwerk A: ist nicht bereit !");
  EXPECT_EQ(dos::Utf8FromCp437(OtherMediumText('A', "FOTOS2")),
            "Im Laufwerk A: liegt der Datenträger FOTOS2 !");
  EXPECT_EQ(PictureMissingText("A:\\URLAUB\\FOTO.GIF"), "A:\\URLAUB\\FOTO.GIF existiert nicht !");
  // The size text loses its outer blanks before it goes into the question.
  EXPECT_EQ(dos::Utf8FromCp437(SizeDiffersText("FOTO.GIF", 2137, "  1783 ")),
            "FOTO.GIF ist 2137 Bytes groß, im Katalog stehen 1783 Bytes. Trotzdem fortfahren ?");
}

// The tool stays unquoted so that its options split into words, while the picture is always one
// single-quoted word. A blank tool becomes '' because otherwise the picture would move into the
// command's place and be run.
TEST(ToolCommandLine, ToolAsWrittenPictureQuoted) {
  struct TCase {
    const char* why;
    std::string tool, host, line;
  };
  // A quote inside the name closes the quoted word, adds an escaped quote and opens it again. The
  // CP437 literal is split after \xE1 because a hex escape takes every hex digit that follows, and
  // the E of E.EXE is one.
  const TCase cases[] = {
      {"the documented form", "C:\\VIEW\\SHOW.EXE", "/media/a/URLAUB/FOTO.GIF",
       "/C C:\\VIEW\\SHOW.EXE '/media/a/URLAUB/FOTO.GIF'"},
      {"a tool with its own options", "feh -F", "/m/x.gif", "/C feh -F '/m/x.gif'"},
      {"an empty tool is an empty word", "", "/m/x.gif", "/C '' '/m/x.gif'"},
      {"blanks only", "   ", "/m/x.gif", "/C '' '/m/x.gif'"},
      {"a quote in the name", "v", "/m/a'$(touch x)'.gif", "/C v '/m/a'\\''$(touch x)'\\''.gif'"},
      {"blanks and a backtick", "v", "/m/b c`id`.gif", "/C v '/m/b c`id`.gif'"},
      {"a CP437 tool in host encoding", "C:\\MALEN\\GR\x94\xE1" "E.EXE", "/x",
       "/C C:\\MALEN\\GRößE.EXE '/x'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(ToolCommandLine(c.tool, c.host), c.line);
  }
}

// Code 0 gives an empty text. Codes without a wording of their own, such as 4 and 11, share a
// general message that carries the number.
TEST(StartErrorText, OneMessagePerCode) {
  const std::pair<int, std::string> cases[] = {
      {0, ""},
      {2, "Datei nicht gefunden"},
      {3, "Verzeichnis nicht gefunden"},
      {5, "Zugriff verweigert"},
      {8, "Nicht genügend Speicher"},
      {10, "Ungültige Environment-Variable"},
      {18, "Keine weiteren Dateien können geöffnet werden"},
      {11, "Programmstart fehlgeschlagen (Fehler 11)"},
      {4, "Programmstart fehlgeschlagen (Fehler 4)"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(dos::Utf8FromCp437(StartErrorText(code)), text) << code;
  EXPECT_EQ(dos::Utf8FromCp437(ShellNoticeText()), "Mit Exit kommen Sie zurück zu Grafidex");
}

// Only what follows the last backslash, slash or colon of the source is kept. A bare A: gets no
// backslash, so the copy goes to that drive's current directory, and an empty target gives an
// empty destination.
TEST(CopyDestination, TargetDirectoryAndSourceName) {
  const struct {
    std::string target, source, destination;
  } cases[] = {
      {"A:", "C:\\URLAUB\\FOTO.GIF", "A:FOTO.GIF"},
      {"C:\\BILDER\\", "A:\\URLAUB\\FOTO.GIF", "C:\\BILDER\\FOTO.GIF"},
      {"C:\\BILDER", "A:\\URLAUB\\FOTO.GIF", "C:\\BILDER\\FOTO.GIF"},
      {"BILDER", "A:FOTO.GIF", "BILDER\\FOTO.GIF"},
      {"", "A:\\FOTO.GIF", ""},
      // A name from the catalogue never adds directories to the target.
      {"C:\\BILDER", "A:\\X\\..\\..\\ETC/PASSWD", "C:\\BILDER\\PASSWD"},
  };
  for (const auto& c : cases) EXPECT_EQ(CopyDestination(c.target, c.source), c.destination) << c.target;
}

// The count is copied * 32 / length, rounded down: 65000 of 100000 gives 20.8, so 20. Rounding
// down keeps the bar from looking full early, as 130000 of 130001 still shows 31.
TEST(CopyBar, BlocksOfTheCopiedPart) {
  const struct {
    uint64_t copied, length;
    int blocks;
  } cases[] = {
      {0, 100000, 0},           {65000, 100000, 20},   {100000, 100000, 32},
      {65000, 130001, 15},      {130000, 130001, 31},  {130001, 130001, 32},
      {65000, 65000, 32},       {1, 3, 10},            {0, 1, 0},
      // Beyond 128 MB the product needs more than 32 bits.
      {3'000'000'000, 6'000'000'000, 16},
      {200'000'000, 200'000'001, 31},
  };
  for (const auto& c : cases) EXPECT_EQ(CopyBarBlocks(c.copied, c.length), c.blocks) << c.copied << "/" << c.length;

  // The bar is CP437 with one byte for each cell, B0 for the open part and DB for the copied part.
  EXPECT_EQ(CopyBar(0), std::string(32, '\xB0'));
  // The expected bar is put together in UTF-8, where each block character takes three bytes, so
  // the result is converted before comparing.
  std::string fifteen;
  for (int i = 0; i < 32; ++i) fifteen += i < 15 ? "█" : "░";
  EXPECT_EQ(dos::Utf8FromCp437(CopyBar(15)), fifteen);
  EXPECT_EQ(CopyBar(32), std::string(32, '\xDB'));
  // The size counts CP437 bytes and therefore screen cells; the same bar in UTF-8 would be 96
  // bytes long.
  EXPECT_EQ(CopyBar(15).size(), 32u);
}

}  // namespace
