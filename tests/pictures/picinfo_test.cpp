// Picture headers: real pictures written by netpbm and ImageMagick (made by
// scripts/make-picture-fixtures.sh), and crafted header blocks for the rules
// that real pictures do not reach.
#include "pictures/picinfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dos/cp437.h"
#include "dos/paths.h"
#include "pictures/picture_checks.h"

namespace {

namespace fs = std::filesystem;

// A file in a host directory, by DOS path: the directory as the DOS layer
// presents it, the name as written here (which may be missing or in lower case).
std::string DosPathOf(const fs::path& hostDir, const std::string& name) {
  std::string dir;
  // ASSERT_EQ cannot stand here, because it returns without a value and this function returns a
  // string. A failed conversion is reported and the join below still runs.
  EXPECT_EQ(dos::DosPathOfHost(hostDir.string(), dir), 0) << hostDir;
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir + name;
}

// The build supplies GRDEX_SOURCE_DIR, so the fixtures are found whatever directory the tests are
// started from.
fs::path FixtureDir() {
  return fs::path(GRDEX_SOURCE_DIR) / "tests" / "fixtures" / "pictures";
}

// The member name file is also read by picture_checks::TFileName, so renaming it here breaks the
// test names there.
struct FixtureCase {
  const char* file;
  const char* type;
  uint16_t width, height;
  // 0 is the value expected of the rows with 16 bits per pixel or more, such as B24.BMP and
  // T16.TGA; 15 bits still give a number, 32768.
  int32_t colors;
};

// Width and height as identify reports them (the fixture script checks it),
// except the top-down bitmap: its stored height -480 reads as 65536 - 480.
const FixtureCase kFixtures[] = {
    {"G87_2.GIF", "GIF87a", 40, 24, 2},
    {"G87_16.GIF", "GIF87a", 21, 11, 16},
    {"G87_256.GIF", "GIF87a", 19, 17, 256},
    {"G89_2.GIF", "GIF89a", 40, 24, 2},
    {"G89_16.GIF", "GIF89a", 21, 11, 16},
    {"G89_256.GIF", "GIF89a", 19, 17, 256},
    {"P8X1.PCX", "PCX 5", 23, 18, 256},  // placed at (10,5): Xmin and Ymin count
    {"P1X4.PCX", "PCX 5", 27, 9, 16},
    {"P8X3.PCX", "PCX 5", 27, 9, 0},
    {"P1X1.PCX", "PCX 5", 14, 12, 2},
    {"p1x4low.pcx", "PCX 5", 31, 6, 16},  // lower-case extension
    {"B1.BMP", "Bitmap", 40, 13, 2},
    {"B4.BMP", "Bitmap", 25, 15, 16},
    {"B8.BMP", "Bitmap", 17, 16, 256},
    {"B24.BMP", "Bitmap", 25, 15, 0},
    {"BTOPDOWN.BMP", "Bitmap", 8, 65056, 2},
    {"T8.TGA", "TGA", 26, 10, 256},
    {"T15.TGA", "TGA", 12, 22, 32768},
    {"T16.TGA", "TGA", 12, 22, 0},
    {"T24.TGA", "TGA", 12, 22, 0},
    {"CUT128.GIF", "GIF89a", 19, 17, 256},  // exactly 128 bytes is enough
    // Only the name says GIF: "Holida", then 'y',' ' and 'p','i' as numbers,
    // and 'c' (0x63) as the packed byte.
    {"TEXT.GIF", "Holida", 0x2079, 0x6970, 16},
};

// Holds no state of its own. It ties the TEST_P below to INSTANTIATE_TEST_SUITE_P, and both must
// name this class.
class FixturePicture : public testing::TestWithParam<FixtureCase> {};

TEST_P(FixturePicture, ReadsTypeResolutionColoursAndSize) {
  const FixtureCase& c = GetParam();
  // The same file is reached by two paths: the host path gives its existence and length, the DOS
  // path goes to AnalyzePicture. The expected size thus follows the file and is not kept in the
  // table.
  fs::path host = FixtureDir() / c.file;
  // Stops the test here when a fixture is missing, since fs::file_size below would throw.
  ASSERT_TRUE(fs::exists(host)) << host;
  PictureInfo info;
  AnalyzePicture(DosPathOf(FixtureDir(), c.file), info);
  picture_checks::ExpectPicture(info, c.type, c.width, c.height, c.colors,
                                static_cast<int32_t>(fs::file_size(host)));
}

// GoogleTest wants unique names of letters, digits and underscores. TFileName turns G87_2.GIF into
// G87_2_GIF, so two files that differ just in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Pictures, FixturePicture, testing::ValuesIn(kFixtures),
                         picture_checks::TFileName());

using picture_checks::ExpectRejected;

// What a previous file left behind, so that every field must be written.
PictureInfo Stale() { return {"OLDTYPE", 4711, 1, 2, 3, "old remark"}; }

// The counterpart is CUT128.GIF in kFixtures, which is accepted; the two tests together fix the
// limit at 128.
TEST(AnalyzePicture, RejectsFilesShorterThan128Bytes) {
  for (const char* file : {"SHORT100.GIF", "CUT127.GIF"}) {
    SCOPED_TRACE(file);
    fs::path host = FixtureDir() / file;
    PictureInfo info = Stale();
    AnalyzePicture(DosPathOf(FixtureDir(), file), info);
    // A rejected file still reports its real length, while type, resolution and colours are
    // cleared.
    ExpectRejected(info, static_cast<int32_t>(fs::file_size(host)));
  }
}

// Owns a fresh directory for the length of one test. Do not copy it: the destructor of the copy
// would remove the directory while the original still uses it.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    // create_directory returns false when the name already exists, so another number is drawn and
    // no directory of another run is shared. Other errors throw and end the loop. The name has at
    // most 3 + 5 = 8 characters, which fits a DOS name.
    do {
      path_ = fs::temp_directory_path() / ("GRX" + std::to_string(random() % 100000));
    } while (!fs::create_directory(path_));
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(AnalyzePicture, RejectsAFileThatCannotBeOpenedOrRead) {
  TempDir dir;
  // A directory with a picture extension passes the test of the name, so the rejection has to come
  // from opening or reading it.
  fs::create_directory(dir.path() / "ALBUM.GIF");
  for (const char* name : {"GONE.GIF", "ALBUM.GIF"}) {
    SCOPED_TRACE(name);
    PictureInfo info = Stale();
    AnalyzePicture(DosPathOf(dir.path(), name), info);
    // The fields are compared one by one instead of through ExpectRejected, which would also
    // demand a size, and the size reported for a directory is left open here.
    EXPECT_EQ(info.Type, "");
    EXPECT_EQ(info.Width, 0);
    EXPECT_EQ(info.Height, 0);
    EXPECT_EQ(info.Colors, 0);
    EXPECT_EQ(info.Remark, "Ungültige Datei"_cp);
  }
  // For the missing file the size is settled too: it must be written as 0 and not keep the number
  // from Stale().
  PictureInfo gone = Stale();
  AnalyzePicture(DosPathOf(dir.path(), "GONE.GIF"), gone);
  EXPECT_EQ(gone.Size, 0);
}

TEST(AnalyzePicture, OtherExtensionsSetOnlyRemarkAndSize) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so all 300 bytes are on disk before
  // the analysis. 300 is above the limit of 128, which leaves the extension as the deciding point.
  std::ofstream(dir.path() / "NOTES.TXT") << std::string(300, 'x');
  PictureInfo info = Stale();
  AnalyzePicture(DosPathOf(dir.path(), "NOTES.TXT"), info);
  // Starting from Stale() states the rule: type, resolution and colours keep what the caller
  // passed in, so a caller that reuses a PictureInfo still holds the old values there.
  PictureInfo expected = Stale();
  expected.Size = 300;
  expected.Remark = "";
  EXPECT_EQ(info.Type, expected.Type);
  EXPECT_EQ(info.Width, expected.Width);
  EXPECT_EQ(info.Height, expected.Height);
  EXPECT_EQ(info.Colors, expected.Colors);
  EXPECT_EQ(info.Size, expected.Size);
  EXPECT_EQ(info.Remark, expected.Remark);
}

TEST(PictureLayoutOf, ExtensionOfTheNameInAnyCase) {
  struct Case {
    const char* path;
    std::optional<TPictureKind> layout;
  } cases[] = {
      {"A:\\URLAUB\\FOTO.GIF", TPictureKind::Gif},
      {"a:\\urlaub\\foto.gif", TPictureKind::Gif},
      {"A:\\X\\Bild.Pcx", TPictureKind::Pcx},
      {"C:FOTO.TGA", TPictureKind::Tga},
      {"C:/pics/scan.bmp", TPictureKind::Bmp},
      {"A:\\.GIF", TPictureKind::Gif},
      {"A:\\FOTO.GIF.BAK", std::nullopt},
      {"A:\\ALBUM.GIF\\FOTO", std::nullopt},  // a dot of the directory
      {"A:\\FOTO.GI", std::nullopt},
      {"A:\\FOTOGIF", std::nullopt},
      {"", std::nullopt},
  };
  // What counts is the text from the last dot of the last path component. A:\ALBUM.GIF\FOTO has no
  // dot after its last backslash and gives nullopt, while A:\.GIF is a picture although nothing
  // precedes the dot.
  for (const Case& c : cases) EXPECT_EQ(PictureLayoutOf(c.path), c.layout) << c.path;
}

// A header block of a layout's size with some bytes set.
struct Byte {
  // Must be below MaxPictureHeaderSize, as Block() writes without a bounds check.
  size_t offset;
  uint8_t value;
};

std::vector<uint8_t> Block(std::initializer_list<Byte> bytes) {
  // Bytes not listed stay 0, and a later entry for the same offset wins.
  std::vector<uint8_t> block(MaxPictureHeaderSize, 0);
  for (Byte b : bytes) block[b.offset] = b.value;
  return block;
}

std::vector<uint8_t> Gif(const char* signature, uint16_t w, uint16_t h, uint8_t packed) {
  // Numbers are stored low byte first: a width of 320 is 0x0140, so byte 6 becomes 0x40 and byte 7
  // becomes 0x01. The low three bits of packed give the colours as 2^(n+1): 0xF7 has n = 7 and
  // gives 256, 0x03 gives 16.
  std::vector<uint8_t> b = Block({{6, uint8_t(w)}, {7, uint8_t(w >> 8)},
                                  {8, uint8_t(h)}, {9, uint8_t(h >> 8)}, {10, packed}});
  // Reads six characters unchecked, so the signature must have at least that many.
  for (int i = 0; i < 6; ++i) b[i] = static_cast<uint8_t>(signature[i]);
  return b;
}

// The corners are inclusive, so the width is xmax - xmin + 1 in 16 bits: 419 - 100 + 1 = 320,
// while 5 - 10 + 1 = -4 wraps to 65532. The colours are 2^(bits * planes): 3 * 5 = 15 gives 32768,
// and 8 * 3 = 24 gives 0.
std::vector<uint8_t> Pcx(uint8_t version, uint16_t xmin, uint16_t ymin, uint16_t xmax,
                         uint16_t ymax, uint8_t bits, uint8_t planes) {
  return Block({{0, 10}, {1, version}, {3, bits},
                {4, uint8_t(xmin)}, {5, uint8_t(xmin >> 8)},
                {6, uint8_t(ymin)}, {7, uint8_t(ymin >> 8)},
                {8, uint8_t(xmax)}, {9, uint8_t(xmax >> 8)},
                {10, uint8_t(ymax)}, {11, uint8_t(ymax >> 8)}, {65, planes}});
}

// The image type in byte 2 is the same for each depth, so the expected colours follow from the
// depth alone: 8 gives 256 and 0 gives 2^0 = 1.
std::vector<uint8_t> Tga(uint16_t w, uint16_t h, uint8_t depth) {
  return Block({{2, 2}, {12, uint8_t(w)}, {13, uint8_t(w >> 8)},
                {14, uint8_t(h)}, {15, uint8_t(h >> 8)}, {16, depth}});
}

std::vector<uint8_t> Bmp(uint32_t w, uint32_t h, uint16_t bpp) {
  std::vector<uint8_t> b = Block({{0, 'B'}, {1, 'M'}, {14, 40},
                                  {28, uint8_t(bpp)}, {29, uint8_t(bpp >> 8)}});
  // Both sizes take four bytes in the file but PictureInfo is expected to hold the low two:
  // 0x00010280 reads as 0x0280 = 640, and -480 is 0xFFFFFE20, which reads as 0xFE20 = 65056.
  for (int i = 0; i < 4; ++i) {
    b[18 + i] = static_cast<uint8_t>(w >> (8 * i));
    b[22 + i] = static_cast<uint8_t>(h >> (8 * i));
  }
  return b;
}

struct HeaderCase {
  const char* what;
  std::optional<TPictureKind> layout;
  std::vector<uint8_t> header;
  const char* type;
  uint16_t width, height;
  int32_t colors;
};

TEST(DecodePicture, HeaderFieldsAndColourRules) {
  const HeaderCase cases[] = {
      {"gif 256", TPictureKind::Gif, Gif("GIF89a", 320, 200, 0xF7), "GIF89a", 320, 200, 256},
      {"gif 2", TPictureKind::Gif, Gif("GIF89a", 320, 200, 0x00), "GIF89a", 320, 200, 2},
      {"gif size field without table flag", TPictureKind::Gif, Gif("GIF87a", 1, 65535, 0x03),
       "GIF87a", 1, 65535, 16},
      {"pcx 1x8", TPictureKind::Pcx, Pcx(5, 0, 0, 639, 479, 8, 1), "PCX 5", 640, 480, 256},
      {"pcx 4x1", TPictureKind::Pcx, Pcx(5, 0, 0, 639, 479, 1, 4), "PCX 5", 640, 480, 16},
      {"pcx 3x8", TPictureKind::Pcx, Pcx(5, 0, 0, 639, 479, 8, 3), "PCX 5", 640, 480, 0},
      {"pcx window", TPictureKind::Pcx, Pcx(0, 100, 50, 419, 249, 1, 1), "PCX 0", 320, 200, 2},
      {"pcx min above max wraps", TPictureKind::Pcx, Pcx(255, 10, 3, 5, 0, 3, 5),
       "PCX 255", 65532, 65534, 32768},
      {"pcx full range wraps to 0", TPictureKind::Pcx, Pcx(2, 0, 0, 65535, 65535, 255, 255),
       "PCX 2", 0, 0, 0},
      {"tga 8", TPictureKind::Tga, Tga(640, 480, 8), "TGA", 640, 480, 256},
      {"tga 15", TPictureKind::Tga, Tga(640, 480, 15), "TGA", 640, 480, 32768},
      {"tga 24", TPictureKind::Tga, Tga(640, 480, 24), "TGA", 640, 480, 0},
      {"tga 0", TPictureKind::Tga, Tga(0, 0, 0), "TGA", 0, 0, 1},
      {"bmp 4", TPictureKind::Bmp, Bmp(640, 480, 4), "Bitmap", 640, 480, 16},
      {"bmp 24", TPictureKind::Bmp, Bmp(640, 480, 24), "Bitmap", 640, 480, 0},
      {"bmp 16", TPictureKind::Bmp, Bmp(640, 480, 16), "Bitmap", 640, 480, 0},
      {"bmp top-down", TPictureKind::Bmp, Bmp(640, uint32_t(-480), 8), "Bitmap", 640, 65056, 256},
      {"bmp low halves", TPictureKind::Bmp, Bmp(0x00010280, 0x7FFF01E0, 256), "Bitmap",
       0x0280, 0x01E0, 0},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    PictureInfo info = Stale();
    // 128 is the smallest length accepted, so the rows also run on the edge of the length rule.
    DecodePicture(c.layout, 128, c.header, info);
    EXPECT_EQ(info.Type, c.type);
    EXPECT_EQ(info.Width, c.width);
    EXPECT_EQ(info.Height, c.height);
    EXPECT_EQ(info.Colors, c.colors);
    EXPECT_EQ(info.Size, 128);
    EXPECT_EQ(info.Remark, "");
  }
}

TEST(DecodePicture, ReadsOnlyItsLayoutsBytes) {
  // Each layout gets exactly its block; bytes past it do not exist.
  for (TPictureKind layout : {TPictureKind::Gif, TPictureKind::Pcx, TPictureKind::Tga,
                              TPictureKind::Bmp}) {
    // The vector ends exactly where the layout ends, so a read beyond it leaves the allocation.
    // Bytes of 0xFF form no valid signature, yet each layout must still give a type and an empty
    // remark: the kind comes from the caller.
    std::vector<uint8_t> block(PictureHeaderSize(layout), 0xFF);
    PictureInfo info;
    DecodePicture(layout, 1000, block, info);
    EXPECT_FALSE(info.Type.empty());
    EXPECT_EQ(info.Remark, "");
    EXPECT_EQ(info.Size, 1000);
  }
  // One byte less than the layout needs is rejected although the stated length of 1000 passes, so
  // the block is measured apart from the file length.
  std::vector<uint8_t> shortBlock(PictureHeaderSize(TPictureKind::Bmp) - 1, 0);
  PictureInfo info = Stale();
  DecodePicture(TPictureKind::Bmp, 1000, shortBlock, info);
  ExpectRejected(info, 1000);
}

TEST(DecodePicture, ShortFilesAreRejectedWhateverTheirExtension) {
  // The header is complete and valid, which leaves the length of 127 as the one reason for
  // rejection. Without a layout the fields are cleared as well, unlike a longer file of another
  // extension, whose old values stay.
  std::vector<uint8_t> header = Gif("GIF89a", 320, 200, 0xF7);
  for (std::optional<TPictureKind> layout : {std::optional(TPictureKind::Gif), std::optional<TPictureKind>()}) {
    PictureInfo info = Stale();
    DecodePicture(layout, 127, header, info);
    ExpectRejected(info, 127);
  }
}

TEST(DecodePicture, LengthsBeyondThirtyTwoBitsStayWhole) {
  PictureInfo info;
  // Cut to 32 bits, this length would come out as 5000000000 - 4294967296 = 705032704.
  DecodePicture(TPictureKind::Tga, 5'000'000'000ULL, Tga(1, 1, 8), info);
  EXPECT_EQ(info.Size, 5'000'000'000ULL);
  DecodePicture(TPictureKind::Tga, 0x7FFFFFFF, Tga(1, 1, 8), info);
  EXPECT_EQ(info.Size, 0x7FFFFFFFu);
}

}  // namespace
