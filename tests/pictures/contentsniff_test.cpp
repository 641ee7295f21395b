// A picture whose content is another type than its name says: beside photo
// types it is read as the scan's type its content is, classic ones
// included; content of no type of the scan's is read as before, and so is
// every file when only the classic four are scanned.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dos/paths.h"
#include "pictures/picinfo.h"
#include "pictures/picturetypes.h"

namespace {

namespace fs = std::filesystem;

fs::path Fixtures() { return fs::path(GRDEX_SOURCE_DIR) / "tests/fixtures/pictures"; }

TPictureTypes TypesOf(const std::string& words) {
  TPictureTypes types;
  std::string unknown;
  EXPECT_TRUE(ParsePictureTypes(words, types, unknown)) << unknown;
  return types;
}

PictureInfo Analysed(const fs::path& host, const TPictureTypes& types) {
  std::string dosPath;
  EXPECT_EQ(dos::DosPathOfHost(host.string(), dosPath), 0) << host;
  PictureInfo info;
  EXPECT_EQ(AnalyzePicture(dosPath, info, types), 0) << host;
  return info;
}

struct TSniffCase {
  const char* fixture;   // below tests/fixtures/pictures
  const char* named;     // the name it gets
  const char* types;     // GRDEX_TYPES
  bool asContent;        // read as its content (else as its name says)
};

const TSniffCase kCases[] = {
    {"G89_256.GIF", "BILD.PCX", "GIF PCX BMP TGA JPG PNG", true},
    {"photos/rgb.png", "BILD.GIF", "GIF PNG", true},
    {"B8.BMP", "Bild.jpg", "BMP JPG", true},
    {"P8X1.PCX", "BILD.BMP", "PCX BMP PNG", true},
    {"B4.BMP", "BILD.TGA", "TGA BMP WEBP", true},
    // The content's type is not scanned, or no photo type is.
    {"photos/rgb.png", "BILD.GIF", "GIF JPG", false},
    {"G89_256.GIF", "BILD.PCX", "GIF PCX BMP TGA", false},
    // What a name says it is, or content of no type, stays as it was read.
    {"G87_16.GIF", "BILD.GIF", "GIF PNG", false},
    {"TEXT.GIF", "TEXT.PCX", "GIF PCX PNG", false},
};

TEST(ContentSniffing, AMisnamedPictureIsReadAsTheScannedTypeItsContentIs) {
  const fs::path dir = fs::temp_directory_path() / ("grdex-sniff-" + std::to_string(getpid()));
  for (const TSniffCase& c : kCases) {
    SCOPED_TRACE(std::string(c.fixture) + " as " + c.named + " with " + c.types);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path original = Fixtures() / c.fixture;
    const fs::path misnamed = dir / c.named;
    fs::copy_file(original, misnamed);
    const TPictureTypes types = TypesOf(c.types);
    const PictureInfo got = Analysed(misnamed, types);
    // The reference: the content under its own kind of name, or the file's
    // bytes under the new name with the classic four alone (as before).
    const fs::path reference = dir / ("REF" + original.extension().string());
    fs::copy_file(original, reference);
    const PictureInfo expected =
        c.asContent ? Analysed(reference, types) : Analysed(misnamed, TypesOf("GIF PCX BMP TGA"));
    ASSERT_FALSE(expected.Type.empty() && c.asContent);
    EXPECT_EQ(got.Type, expected.Type);
    EXPECT_EQ(got.Width, expected.Width);
    EXPECT_EQ(got.Height, expected.Height);
    EXPECT_EQ(got.Colors, expected.Colors);
    EXPECT_EQ(got.Bits, expected.Bits);
    EXPECT_EQ(got.Size, expected.Size);
    EXPECT_EQ(got.Remark, expected.Remark);
  }
  fs::remove_all(dir);
}

}  // namespace
