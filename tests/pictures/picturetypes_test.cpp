// GRDEX_TYPES: its words, the host extensions of the photo types, which
// directory entries the scan collects, and the refusal of an unknown word by
// the built program at start.
#include "pictures/picturetypes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pictures/picinfo.h"
#include "pictures/statistics.h"

namespace {

// Starts from None() because a default TPictureTypes already holds the classic four, which would
// hide a kind missing from the list.
TPictureTypes Of(std::initializer_list<TPictureKind> kinds) {
  TPictureTypes types = TPictureTypes::None();
  for (TPictureKind kind : kinds) types.Add(kind);
  return types;
}

TEST(PictureTypes, WordsInAnyCaseSeparatedByBlanksOrCommas) {
  using K = TPictureKind;
  // A text without any word gives the default set, while one word replaces that set: "jpg" leaves
  // GIF, PCX, BMP and TGA out. Repeated words change nothing.
  struct TCase {
    const char* text;
    TPictureTypes types;
  } cases[] = {
      {"", TPictureTypes()},
      {" , ,", TPictureTypes()},
      {"GIF PCX BMP TGA", TPictureTypes()},
      {"jpg", Of({K::Jpg})},
      {"Jpg,png", Of({K::Jpg, K::Png})},
      {" gif , tif\twebp,,heif  AVIF ", Of({K::Gif, K::Tif, K::Webp, K::Heif, K::Avif})},
      {"png png", Of({K::Png})},
      {"GIF PCX BMP TGA JPG PNG TIF WEBP HEIF AVIF",
       Of({K::Gif, K::Pcx, K::Bmp, K::Tga, K::Jpg, K::Png, K::Tif, K::Webp, K::Heif, K::Avif})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    // None() differs from each expected set, so even an empty text must write its result. The
    // marker in unknown shows that success leaves that string alone.
    TPictureTypes types = TPictureTypes::None();
    std::string unknown = "untouched";
    EXPECT_TRUE(ParsePictureTypes(c.text, types, unknown));
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(unknown, "untouched");
  }
  EXPECT_TRUE(TPictureTypes().Has(TPictureKind::Tga));
  EXPECT_FALSE(TPictureTypes().HasPhotos());
  EXPECT_TRUE(Of({K::Avif}).HasPhotos());
}

TEST(PictureTypes, AnUnknownWordIsNamed) {
  // The separators do not include the semicolon, so "gif;png" is one word. The word comes back in
  // the case it was written in, and familiar names such as JPEG, HEIC or tiff are not accepted in
  // place of JPG, HEIF and TIF.
  for (const auto& [text, word] : std::vector<std::pair<const char*, const char*>>{
           {"JPG JPEG", "JPEG"}, {"gif;png", "gif;png"}, {"HEIC", "HEIC"}, {"tiff,png", "tiff"}}) {
    SCOPED_TRACE(text);
    // A set already in place must survive a failure as a whole: in "JPG JPEG" the valid JPG comes
    // first, yet it may not reach types.
    TPictureTypes types = Of({TPictureKind::Png});
    std::string unknown;
    EXPECT_FALSE(ParsePictureTypes(text, types, unknown));
    EXPECT_EQ(unknown, word);
    EXPECT_EQ(types, Of({TPictureKind::Png}));  // unchanged
  }
}

TEST(PictureTypes, FromTheEnvironment) {
  TPictureTypes types;
  std::string message;
  // The environment belongs to the whole process and may carry the variable from the shell, so it
  // is removed before the default is tested.
  unsetenv("GRDEX_TYPES");
  EXPECT_TRUE(PictureTypesFromEnvironment(types, message));
  EXPECT_EQ(types, TPictureTypes());
  setenv("GRDEX_TYPES", "png,jpg", 1);
  EXPECT_TRUE(PictureTypesFromEnvironment(types, message));
  EXPECT_EQ(types, Of({TPictureKind::Png, TPictureKind::Jpg}));
  setenv("GRDEX_TYPES", "png bild", 1);
  EXPECT_FALSE(PictureTypesFromEnvironment(types, message));
  // The message lists the known words in a fixed order, so a new picture type changes this text
  // and the one expected from the started program below.
  EXPECT_EQ(message, "GRDEX_TYPES: unknown picture type \"bild\" (known: GIF PCX BMP TGA JPG PNG "
                     "TIF WEBP HEIF AVIF)");
  // Removed again so that later tests in this process do not inherit the bad value.
  unsetenv("GRDEX_TYPES");
}

TEST(PictureTypes, PhotoKindsByTheHostExtensionInAnyCase) {
  using K = TPictureKind;
  // The whole ending after the last dot must match: ".jpg" counts, "jpg" without a dot does not,
  // nor do "a.jp" and "a.jpegs". "a.gif" gives nullopt because the classic kinds are not photo
  // kinds.
  struct TCase {
    const char* name;
    std::optional<TPictureKind> kind;
  } cases[] = {
      {"IMG_0001.JPG", K::Jpg},      {"urlaub.jpeg", K::Jpg},   {"a.Jpe", K::Jpg},
      {"scan.jfif", K::Jpg},         {"Plan.PNG", K::Png},      {"x.tif", K::Tif},
      {"Fax 12.TIFF", K::Tif},       {"banner.webp", K::Webp},  {"IMG_1234.HEIC", K::Heif},
      {"b.heif", K::Heif},           {"c.AVIF", K::Avif},       {".jpg", K::Jpg},
      {"bild.jpg.bak", std::nullopt}, {"jpg", std::nullopt},    {"a.jp", std::nullopt},
      {"a.jpegs", std::nullopt},     {"a.gif", std::nullopt},   {"", std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(PhotoKindOfHostName(c.name), c.kind) << c.name;
}

TEST(PictureTypes, WhatTheScanCollects) {
  using K = TPictureKind;
  struct TCase {
    TPictureTypes types;
    const char* dosName;
    // An empty host name rules a photo out even when the DOS name ends in .JPG. In turn
    // "foto.jpgx" is refused although its alias reads FOTO~1.JPG, as the cut extension proves
    // nothing.
    const char* hostName;
    bool collected;
  } cases[] = {
      // The classic four: a substring of the 8.3 name, whatever the host name.
      {TPictureTypes(), "FOTO.GIF", "foto.gif", true},
      {TPictureTypes(), "ALT.GIF.BAK", "", true},
      {TPictureTypes(), "FOTO.GIX", "FOTO.GIX", false},
      {TPictureTypes(), "IMG_0001.JPG", "IMG_0001.JPG", false},
      {Of({K::Pcx}), "FOTO.GIF", "foto.gif", false},
      {Of({K::Pcx}), "SCAN.PCX", "scan.pcx", true},
      // Photos by the host name, which an alias cuts: SO3RBR~1.JPE is
      // "Sonnenuntergang.jpeg", TI1234~1.TIF "Titel.tiff".
      {Of({K::Jpg}), "SO3RBR~1.JPE", "Sonnenuntergang.jpeg", true},
      {Of({K::Jpg}), "FOTO.JPG", "foto.jpg", true},
      {Of({K::Jpg}), "FOTO.JPG", "", false},
      {Of({K::Jpg}), "FOTO~1.JPG", "foto.jpgx", false},
      {Of({K::Tif}), "TITEL~1.TIF", "Titel.tiff", true},
      {Of({K::Png}), "TITEL~1.TIF", "Titel.tiff", false},
      {Of({K::Heif, K::Gif}), "IMG_1234.HEI", "IMG_1234.heic", true},
      {Of({K::Heif, K::Gif}), "FOTO.GIF", "foto.gif", true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CollectsPicture(c.types, c.dosName, c.hostName), c.collected)
        << c.dosName << " " << c.hostName;
}

TEST(PictureTypes, PhotosCountAsOtherPicturesInTheStatistics) {
  // These are the type texts, which differ from the words of GRDEX_TYPES: JPEG against JPG, TIFF
  // against TIF.
  for (const char* type : {"JPEG", "PNG", "TIFF", "WebP", "HEIF", "AVIF"})
    EXPECT_EQ(PictureClassOf(type), TPictureClass::Other) << type;
}

// Each row of the picture table reaches what is made from it: its word, its
// extensions as the scan and the analysis meet them, its statistics line.
TEST(PictureTypes, EveryRowOfTheTableIsKnownByItsWordsAndExtensions) {
  // Runs over the table itself, so a new row is tested without a change here.
  for (const TPictureType& t : kPictureTypes) {
    SCOPED_TRACE(std::string(t.word));
    TPictureTypes types = TPictureTypes::None();
    std::string unknown;
    ASSERT_TRUE(ParsePictureTypes(std::string(t.word), types, unknown));
    EXPECT_EQ(types, Of({t.kind}));
    // The default set must hold exactly the classic rows.
    EXPECT_EQ(TPictureTypes().Has(t.kind), t.Classic());
    EXPECT_EQ(PictureClassOf(t.type), t.statisticsClass);
    AnyExtension(t, [&](std::string_view extension) {
      // The extension is joined on directly, so table entries must bring their own dot; "FOTOGIF"
      // would have no layout.
      const std::string dosName = "FOTO" + std::string(extension);
      std::string hostName = "Foto" + std::string(extension);
      // tolower is undefined for negative values, hence the cast to unsigned char first.
      for (char& c : hostName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // A photo gets a DOS name with a foreign extension, so a match can come from the host name
      // alone.
      EXPECT_TRUE(CollectsPicture(types, t.Classic() ? dosName : "FOTO~1.XYZ", hostName))
          << extension;
      if (t.Classic()) {
        // The two lookups exclude each other: a classic extension has a header layout and no photo
        // kind, a photo extension the reverse. An extension known to both would fail here.
        EXPECT_EQ(PictureLayoutOf("A:\\" + hostName), t.kind);
        EXPECT_EQ(PhotoKindOfHostName(hostName), std::nullopt);
      } else {
        EXPECT_EQ(PictureLayoutOf("A:\\" + hostName), std::nullopt);
        EXPECT_EQ(PhotoKindOfHostName(hostName), t.kind);
      }
      return false;
    });
  }
}

// The built program, without a terminal: an unknown word ends it at once
// with 2 and the message; known words let it go on to the terminal check.
struct TStart {
  // Stays -1 when the pipe cannot be opened, and is -1 as well when the shell did not exit
  // normally, so it cannot be mistaken for a real exit code.
  int code = -1;
  std::string err;
};

TStart StartProgram(const std::string& types) {
  // The order of the redirections matters: stderr is first pointed at the pipe, then stdout alone
  // goes to /dev/null. Swapped, both would be discarded. The single quotes carry blanks and
  // control characters through the shell unchanged, so types must not contain a single quote.
  const std::string command = "GRDEX_TYPES='" + types + "' '" GRDEX_BINARY "' </dev/null 2>&1 >/dev/null";
  TStart start;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return start;
  char buffer[512];
  // Reads to the end of the output before pclose, so the program is not cut off while writing. The
  // buffer has no terminator, hence the append with a length.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) start.err.append(buffer, n);
  const int status = pclose(pipe);
  start.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return start;
}

TEST(PictureTypes, TheProgramRefusesAnUnknownWordAtStart) {
  TStart bad = StartProgram("JPG, Bilder");
  EXPECT_EQ(bad.code, 2);
  // The program puts its own name before the message of PictureTypesFromEnvironment and a line end
  // after it.
  EXPECT_EQ(bad.err, "grafidex: GRDEX_TYPES: unknown picture type \"Bilder\" (known: GIF PCX BMP "
                     "TGA JPG PNG TIF WEBP HEIF AVIF)\n");
  // A control sequence in the word reaches the terminal as text only.
  TStart hostile = StartProgram("png \x1B]0;owned\x07");
  EXPECT_EQ(hostile.code, 2);
  EXPECT_NE(hostile.err.find("type \"\\x1B]0;owned\\x07\""), std::string::npos) << hostile.err;
  TStart good = StartProgram("jpg,png heif");
  // Code 1 with the terminal message shows that the words were accepted, since a refused word ends
  // with 2 before that check.
  EXPECT_EQ(good.code, 1);
  EXPECT_EQ(good.err, "grafidex: standard input and output must be a terminal\n");
}

}  // namespace
