// Photo headers: real files written by ImageMagick (libjpeg, libpng, libtiff,
// libwebp, libheif; made by scripts/make-picture-fixtures.sh), and hand-made
// byte blocks for damaged and lying headers, which must be rejected without
// reading outside the file or more than 64 KiB of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "dos/paths.h"
#include "pictures/headerbytes.h"
#include "pictures/photoheaders.h"
#include "pictures/picinfo.h"
#include "pictures/picture_checks.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Built from the source directory, so the tests do not depend on the directory they are started
// in.
fs::path PhotoDir() { return fs::path(GRDEX_SOURCE_DIR) / "tests/fixtures/pictures/photos"; }

// Gives an empty vector for a file that cannot be opened; the fixture test asserts that the file
// exists before it gets here.
Bytes Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The DOS path of a host file: an alias where its name is no 8.3 name.
std::string DosPathOf(const fs::path& host) {
  // EXPECT and not ASSERT, since an ASSERT can only return from a function without a result. After
  // a failure the caller goes on with whatever path was set.
  std::string dos;
  EXPECT_EQ(dos::DosPathOfHost(host.string(), dos), 0) << host;
  return dos;
}

TPictureTypes AllTypes() {
  TPictureTypes types;
  std::string unknown;
  EXPECT_TRUE(ParsePictureTypes(kPictureTypeWords, types, unknown));
  return types;
}

// The reader of a photo kind, as AnalyzePicture picks it.
bool ReadHeader(TPictureKind kind, THeaderBytes& bytes, TPhotoHeader& header) {
  // The classic kinds have no photo header reader and end in the default as rejected.
  switch (kind) {
    case TPictureKind::Jpg: return ReadJpegHeader(bytes, header);
    case TPictureKind::Png: return ReadPngHeader(bytes, header);
    case TPictureKind::Tif: return ReadTiffHeader(bytes, header);
    case TPictureKind::Webp: return ReadWebpHeader(bytes, header);
    case TPictureKind::Heif: return ReadHeifHeader(bytes, header);
    case TPictureKind::Avif: return ReadAvifHeader(bytes, header);
    default: return false;
  }
}

// bits is the sum over the channels of a pixel. colors is 2 to the power of bits for grey and
// palette pictures below 16 bits, as 4 bits give 16, and 0 for the other rows.
struct TPhotoCase {
  const char* file;
  const char* type;
  uint16_t width, height;
  uint32_t bits;
  int32_t colors;
};

// Sizes as identify reports them (the fixture script checks it); bits as the
// format's header states them.
const TPhotoCase kPhotos[] = {
    {"base.jpg", "JPEG", 23, 17, 24, 0},
    {"progressive.jpeg", "JPEG", 23, 17, 24, 0},
    {"grey.jpe", "JPEG", 23, 17, 8, 256},
    {"cmyk.jfif", "JPEG", 23, 17, 32, 0},
    {"exif30k.JPG", "JPEG", 23, 17, 24, 0},  // a 30,000-byte APP1 first
    {"grey1.png", "PNG", 19, 11, 1, 2},
    {"grey8.png", "PNG", 19, 11, 8, 256},
    {"grey16.png", "PNG", 19, 11, 16, 0},
    {"rgb.png", "PNG", 23, 17, 24, 0},
    {"rgb48.png", "PNG", 23, 17, 48, 0},
    {"palette4.png", "PNG", 23, 17, 4, 16},
    {"palette8.png", "PNG", 23, 17, 8, 256},
    {"greyalpha.png", "PNG", 19, 11, 16, 0},
    {"rgba.png", "PNG", 23, 17, 32, 0},
    {"little.tif", "TIFF", 23, 17, 24, 0},
    {"big.tiff", "TIFF", 23, 17, 48, 0},
    {"grey4.tif", "TIFF", 19, 11, 4, 16},
    {"lossy.webp", "WebP", 23, 17, 24, 0},
    {"lossless.webp", "WebP", 23, 17, 24, 0},
    {"alpha.webp", "WebP", 23, 17, 32, 0},
    {"alphalossless.webp", "WebP", 23, 17, 32, 0},
    {"photo.heic", "HEIF", 23, 17, 24, 0},  // the primary item, not its 64 x 64 tile
    {"photo.avif", "AVIF", 23, 17, 24, 0},
};

class PhotoFixture : public testing::TestWithParam<TPhotoCase> {};

// Reads each fixture twice: through AnalyzePicture for the facts a catalogue gets, then through
// the header reader alone, which also shows how many reads were needed.
TEST_P(PhotoFixture, ReadsTypeResolutionColoursAndSize) {
  const TPhotoCase& c = GetParam();
  const fs::path host = PhotoDir() / c.file;
  ASSERT_TRUE(fs::exists(host)) << host;
  PictureInfo info;
  EXPECT_EQ(AnalyzePicture(DosPathOf(host), info, AllTypes()), 0);
  picture_checks::ExpectPicture(info, c.type, c.width, c.height, c.colors,
                                static_cast<int32_t>(fs::file_size(host)));

  const Bytes file = Slurp(host);
  THeaderBytes bytes(file);
  TPhotoHeader header;
  // The dereference relies on each name in kPhotos having an extension known as a photo type, in
  // either case of letters: .JPG and .jfif are among them.
  ASSERT_TRUE(ReadHeader(*PhotoKindOfHostName(c.file), bytes, header));
  EXPECT_EQ(header.bits, c.bits);
  EXPECT_LE(bytes.Reads(), 2u);  // the EXIF block is skipped, not read
}

INSTANTIATE_TEST_SUITE_P(Photos, PhotoFixture, testing::ValuesIn(kPhotos),
                         picture_checks::TFileName());

using picture_checks::ExpectRejected;

// Goes through content of no type, content of another enabled type, and content whose type is not
// enabled. The name brings the file into the scan, but the content decides what it is read as.
TEST(AnalyzePhoto, AFileIsReadAsTheEnabledTypeItsContentIs) {
  // Filled with old values, so a field that a rejection forgets to reset shows up.
  PictureInfo info = {"OLD", 1, 2, 3, 4, "old"};
  const fs::path text = PhotoDir() / "notes.jpg";
  EXPECT_EQ(AnalyzePicture(DosPathOf(text), info, AllTypes()), 0);
  ExpectRejected(info, static_cast<int32_t>(fs::file_size(text)));
  // A PNG named .jpg is no JPEG: read as the PNG it is when PNG is among
  // the types, rejected when only JPEG is.
  const fs::path dir = fs::temp_directory_path() / ("grdex-photo-" + std::to_string(getpid()));
  // The process number keeps test runs at the same time out of each other's directory.
  fs::create_directories(dir);
  // Too long and with spaces for an 8.3 name, so the alias path is tested along with the content.
  const fs::path misnamed = dir / "Wirklich ein Foto.jpg";
  fs::copy_file(PhotoDir() / "rgb.png", misnamed);
  PictureInfo png;
  // The correctly named original gives the reference values for the misnamed copy.
  EXPECT_EQ(AnalyzePicture(DosPathOf(PhotoDir() / "rgb.png"), png, AllTypes()), 0);
  ASSERT_EQ(png.Type, "PNG");
  EXPECT_EQ(AnalyzePicture(DosPathOf(misnamed), info, AllTypes()), 0);
  EXPECT_EQ(info.Type, "PNG");
  EXPECT_EQ(info.Width, png.Width);
  EXPECT_EQ(info.Height, png.Height);
  EXPECT_EQ(info.Colors, png.Colors);
  EXPECT_EQ(info.Size, png.Size);
  // Starts from None, so JPEG is the one type enabled and the PNG content has nothing to be read
  // as.
  TPictureTypes jpegOnly = TPictureTypes::None();
  jpegOnly.Add(TPictureKind::Jpg);
  // info still holds the PNG result from above, which the rejection has to clear.
  EXPECT_EQ(AnalyzePicture(DosPathOf(misnamed), info, jpegOnly), 0);
  ExpectRejected(info, static_cast<int32_t>(fs::file_size(misnamed)));
  fs::remove_all(dir);
}

TEST(AnalyzePhoto, OnlyTheTypesGivenAreReadAsPhotos) {
  // Classic types alone: a photo is a file of another extension (only size
  // and remark set), and the 128-byte rule holds; with its type it needs
  // only its header, however short the file.
  const fs::path tiny = PhotoDir() / "grey1.png";
  // The fixture must stay shorter than 128 bytes, or the rule for short files would not be met at
  // all.
  ASSERT_LT(fs::file_size(tiny), 128u);
  PictureInfo classic = {"OLD", 1, 2, 3, 4, "old"};
  AnalyzePicture(DosPathOf(tiny), classic);
  ExpectRejected(classic, static_cast<int32_t>(fs::file_size(tiny)));

  const fs::path jpeg = PhotoDir() / "base.jpg";
  PictureInfo other = {"OLD", 1, 2, 3, 4, "old"};
  TPictureTypes pngOnly = TPictureTypes::None();
  pngOnly.Add(TPictureKind::Png);
  AnalyzePicture(DosPathOf(jpeg), other, pngOnly);
  // A file outside the types scanned keeps the type and width it came with; just size and remark
  // are written. A caller who reuses an info must therefore not take its other fields for facts of
  // this file.
  EXPECT_EQ(other.Type, "OLD");
  EXPECT_EQ(other.Width, 2);
  EXPECT_EQ(other.Size, static_cast<int32_t>(fs::file_size(jpeg)));
  EXPECT_EQ(other.Remark, "");

  // The same short file as above, now with its type enabled: the 128-byte rule no longer applies,
  // and 1 bit per pixel gives 2 colours.
  PictureInfo png;
  AnalyzePicture(DosPathOf(tiny), png, pngOnly);
  EXPECT_EQ(png.Type, "PNG");
  EXPECT_EQ(png.Colors, 2);
}

// --- Hand-made blocks.

void Put16Be(Bytes& b, uint16_t v) { b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)}); }
// High byte first, the order of JPEG, PNG and the ISO boxes.
void Put32Be(Bytes& b, uint32_t v) {
  b.insert(b.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}
void Put16Le(Bytes& b, uint16_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
// Low byte first, as RIFF and WebP store numbers.
void Put32Le(Bytes& b, uint32_t v) {
  b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}
void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
// Adds the characters without the closing NUL. Four-character codes must be written in full, with
// the space in "VP8 ", or what follows would be shifted by a byte.
void Append(Bytes& b, const char* text) { b.insert(b.end(), text, text + std::char_traits<char>::length(text)); }

// The sizes default to 0 so that a rejected row can end at false; CheckBlocks does not look at
// them then.
struct TBlockCase {
  const char* what;
  TPictureKind kind;
  Bytes file;
  bool read;  // false: rejected
  uint32_t width = 0, height = 0, bits = 0;
};

// Each block is read as its kind; a rejected one must not have read past the
// file or the bound.
void CheckBlocks(const std::vector<TBlockCase>& cases) {
  for (const TBlockCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new reader for each block, so the count of bytes read belongs to this block alone.
    THeaderBytes bytes(c.file);
    TPhotoHeader header;
    EXPECT_EQ(ReadHeader(c.kind, bytes, header), c.read);
    // Stands before the continue, so the bound is checked for accepted and rejected blocks alike.
    EXPECT_LE(bytes.BytesRead(), kMaxHeaderRead);
    if (!c.read) continue;
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height);
    EXPECT_EQ(header.bits, c.bits);
  }
}

// JPEG: SOI, the segments given, a frame header.
Bytes Segment(uint8_t marker, size_t payload, uint8_t fill = 0) {
  Bytes b = {0xFF, marker};
  // The length field counts its own two bytes. The largest payload is therefore 65,533, which
  // gives 65,535.
  Put16Be(b, static_cast<uint16_t>(payload + 2));
  b.insert(b.end(), payload, fill);
  return b;
}
// The length is 2 for itself, 1 precision, 2 height, 2 width and 1 count, then 3 per component: 17
// for three components. lengthError makes the field disagree with the bytes that follow; with 1 it
// says 18.
Bytes Sof(uint8_t marker, uint8_t precision, uint16_t w, uint16_t h, uint8_t components,
          int lengthError = 0) {
  Bytes b = {0xFF, marker};
  Put16Be(b, static_cast<uint16_t>(8 + 3 * components + lengthError));
  b.push_back(precision);
  // JPEG stores the height before the width, the reverse of the parameters.
  Put16Be(b, h);
  Put16Be(b, w);
  b.push_back(components);
  for (uint8_t i = 0; i < components; ++i) b.insert(b.end(), {uint8_t(i + 1), 0x11, 0});
  return b;
}
// Closes with the end marker, so Jpeg({}) is a file that ends before any frame.
Bytes Jpeg(std::initializer_list<Bytes> parts) {
  Bytes b = {0xFF, 0xD8};
  for (const Bytes& p : parts) Append(b, p);
  Append(b, Bytes{0xFF, 0xD9});
  return b;
}

// The reader has to step from segment to segment by their lengths, stop at the first frame header,
// and give up at a scan, the end marker or a length that cannot be true.
TEST(PhotoHeaders, JpegMarkersAndLyingSegments) {
  // Each segment takes 30,004 bytes, so the frame starts at 90,014. It is still found, as the
  // bound is on the bytes read and not on the place in the file.
  Bytes manyApps = {0xFF, 0xD8};
  for (int i = 0; i < 3; ++i) Append(manyApps, Segment(0xE1, 30000));  // past 64 KiB of file
  Append(manyApps, Sof(0xC0, 8, 640, 480, 3));
  // 40 segments of 65,537 bytes each. Every marker needs a new read, so with steps of 4 KiB the 64
  // KiB are used up long before the frame.
  Bytes endless = {0xFF, 0xD8};
  for (int i = 0; i < 40; ++i) Append(endless, Segment(0xE2, 65533));
  Append(endless, Sof(0xC0, 8, 640, 480, 3));
  Bytes cut = Jpeg({Segment(0xE0, 14), Sof(0xC0, 8, 640, 480, 3)});
  // Takes off the 2 bytes of the end marker and the last 6 of the 9 component bytes. Size and
  // precision are still there, but the frame header is shorter than its length says.
  cut.resize(cut.size() - 2 - 6);  // inside the frame header's components
  // Bits are precision times components: 8 x 3 = 24, 12 x 1 = 12, 8 x 4 = 32. In the third row
  // 0xC4, 0xC8 and 0xCC lie between the frame markers without being frames and must be skipped,
  // while 0xCA is one; 0xD0 and 0x01 stand alone, with no length behind them.
  CheckBlocks({
      {"baseline", TPictureKind::Jpg, Jpeg({Segment(0xE0, 14), Sof(0xC0, 8, 640, 480, 3)}), true,
       640, 480, 24},
      {"12-bit grey, extended", TPictureKind::Jpg, Jpeg({Sof(0xC1, 12, 9, 7, 1)}), true, 9, 7, 12},
      {"tables and restarts first", TPictureKind::Jpg,
       Jpeg({Segment(0xDB, 65), Segment(0xC4, 30), Segment(0xCC, 4), Segment(0xC8, 2),
             Bytes{0xFF, 0xD0, 0xFF, 0x01}, Segment(0xFE, 100), Sof(0xCA, 8, 3, 2, 4)}),
       true, 3, 2, 32},
      {"fill bytes before a marker", TPictureKind::Jpg,
       Jpeg({Bytes{0xFF, 0xFF, 0xFF}, Sof(0xC2, 8, 1, 1, 3)}), true, 1, 1, 24},
      {"frame beyond 64 KiB of APP1", TPictureKind::Jpg, manyApps, true, 640, 480, 24},
      {"no SOI", TPictureKind::Jpg, Bytes{0xFF, 0xD9, 0xFF, 0xD8}, false},
      {"a scan before any frame", TPictureKind::Jpg, Jpeg({Segment(0xDA, 10), Sof(0xC0, 8, 1, 1, 3)}),
       false},
      {"the end before any frame", TPictureKind::Jpg, Jpeg({}), false},
      {"zero-length segment", TPictureKind::Jpg, Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00, 0xFF, 0xC0},
       false},
      {"one-byte segment length", TPictureKind::Jpg, Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0xFF},
       false},
      {"segment length past the end", TPictureKind::Jpg, Bytes{0xFF, 0xD8, 0xFF, 0xE1, 0x70, 0x00, 1, 2},
       false},
      {"garbage between segments", TPictureKind::Jpg, Jpeg({Bytes{0x12, 0x34}, Sof(0xC0, 8, 1, 1, 3)}),
       false},
      {"frame length disagrees", TPictureKind::Jpg, Jpeg({Sof(0xC0, 8, 1, 1, 3, 1)}), false},
      {"frame without components", TPictureKind::Jpg, Jpeg({Sof(0xC0, 8, 1, 1, 0)}), false},
      {"cut in the frame header", TPictureKind::Jpg, cut, false},
      {"cut after SOI", TPictureKind::Jpg, Bytes{0xFF, 0xD8}, false},
      {"frame past the bound of reading", TPictureKind::Jpg, endless, false},
  });
}

// PNG: signature, IHDR (length 13) with the values given, CRC (unchecked).
Bytes Png(uint32_t w, uint32_t h, uint8_t depth, uint8_t type, uint32_t length = 13,
          const char* chunk = "IHDR") {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length counts the data of the chunk only, not its name or CRC: 4 + 4 for the sizes and 5
  // single bytes make 13.
  Put32Be(b, length);
  Append(b, chunk);
  Put32Be(b, w);
  Put32Be(b, h);
  // Bit depth and colour type, then compression, filter and interlace methods, all 0.
  b.insert(b.end(), {depth, type, 0, 0, 0});
  Put32Be(b, 0);
  return b;
}

TEST(PhotoHeaders, PngHeaderValues) {
  Bytes cut = Png(10, 10, 8, 2);
  // The full block has 33 bytes: 8 signature, 4 length, 4 name, 13 data and 4 CRC. At 30 the data
  // is complete and the cut falls in the CRC; the block must be rejected all the same.
  cut.resize(30);
  Bytes badSignature = Png(10, 10, 8, 2);
  badSignature[1] = 'Q';
  // Bits are depth times channels: one for grey and palette, two for grey with alpha, three for
  // RGB, four for RGBA, so RGBA of 16 gives 64. Colour type and depth must also fit together, and
  // 0x80000000 is one more than the largest size PNG allows.
  CheckBlocks({
      {"grey 2-bit", TPictureKind::Png, Png(7, 5, 2, 0), true, 7, 5, 2},
      {"palette 1-bit", TPictureKind::Png, Png(7, 5, 1, 3), true, 7, 5, 1},
      {"grey and alpha 16", TPictureKind::Png, Png(7, 5, 16, 4), true, 7, 5, 32},
      {"RGBA 16", TPictureKind::Png, Png(7, 5, 16, 6), true, 7, 5, 64},
      {"wide", TPictureKind::Png, Png(70000, 5, 8, 2), true, 70000, 5, 24},
      {"bad signature", TPictureKind::Png, badSignature, false},
      {"IHDR not first", TPictureKind::Png, Png(7, 5, 8, 2, 13, "gAMA"), false},
      {"IHDR of another length", TPictureKind::Png, Png(7, 5, 8, 2, 14), false},
      {"colour type 5", TPictureKind::Png, Png(7, 5, 8, 5), false},
      {"RGB of 4 bits", TPictureKind::Png, Png(7, 5, 4, 2), false},
      {"palette of 16 bits", TPictureKind::Png, Png(7, 5, 16, 3), false},
      {"width 0", TPictureKind::Png, Png(0, 5, 8, 2), false},
      {"height beyond 2^31", TPictureKind::Png, Png(7, 0x80000000u, 8, 2), false},
      {"cut in IHDR", TPictureKind::Png, cut, false},
  });
}

// TIFF: header, then at ifdAt the directory of the entries given; the file
// is size bytes long (at least what the header and directory need).
struct TEntry {
  // type is the TIFF number: 1 byte, 2 text, 3 SHORT, 4 LONG.
  uint16_t tag, type;
  uint32_t count, value;  // a SHORT value in the first two bytes of the field
};
// A size of 0 means just long enough: offset, 2 count bytes, 12 per entry and 4 for the next
// directory. countError is added to the stored count without adding entries.
Bytes Tiff(bool big, uint32_t ifdAt, std::initializer_list<TEntry> entries, size_t size = 0,
           uint16_t countError = 0) {
  // Zeroed throughout, so the field for the next directory is 0 and ends the chain.
  Bytes b(size ? size : ifdAt + 2 + 12 * entries.size() + 4, 0);
  auto put16 = [&](size_t at, uint16_t v) {
    b[at] = uint8_t(big ? v >> 8 : v);
    b[at + 1] = uint8_t(big ? v : v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    // Big-endian shifts by 24, 16, 8, 0 and little-endian by 0, 8, 16, 24, so byte i lands right
    // in either order.
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (big ? 24 - 8 * i : 8 * i));
  };
  b[0] = b[1] = big ? 'M' : 'I';
  put16(2, 42);
  put32(4, ifdAt);
  // Where the directory would not fit, the header alone is written. An offset of 5000 in 100 bytes
  // would be a write outside the vector, and one of 4 would overwrite the offset itself.
  if (ifdAt < 8 || ifdAt + 2 + 12 * entries.size() > b.size()) return b;
  // With a countError of 40, two entries are announced as 42 and the directory seems to run past
  // the end.
  put16(ifdAt, static_cast<uint16_t>(entries.size() + countError));
  size_t at = ifdAt + 2;
  for (const TEntry& e : entries) {
    put16(at, e.tag);
    put16(at + 2, e.type);
    put32(at + 4, e.count);
    // Values that fit the 4-byte field stand at its front. In big-endian order a SHORT of 300 must
    // be 01 2C 00 00; written as a LONG it would be 00 00 01 2C and read as 0. Three SHORTs need 6
    // bytes, so the field is an offset then.
    if (e.type == 3 && e.count <= 2) put16(at + 8, static_cast<uint16_t>(e.value));
    else if (e.type == 1 && e.count <= 4) b[at + 8] = static_cast<uint8_t>(e.value);
    else put32(at + 8, e.value);
    at += 12;
  }
  return b;
}

// Accepted rows vary byte order, value types and the place of the directory. In the rejected ones
// an offset, a count or a missing entry must end the reading without a guess.
TEST(PhotoHeaders, TiffDirectoriesAndLyingOffsets) {
  // Three BitsPerSample values of 16 at offset 8, the directory behind them.
  Bytes byOffset = Tiff(true, 16, {{256, 4, 1, 70000}, {257, 3, 1, 300}, {258, 3, 3, 8},
                                   {277, 3, 1, 3}});
  // The high byte stays 0 and the low one, second in big-endian order, gets 16. The directory
  // starts at 16, so bytes 8 to 13 are free for the three values, which give 16 x 3 = 48 bits.
  for (int i = 0; i < 3; ++i) byOffset[8 + 2 * i + 1] = 16;
  // A directory 90 KiB into the file, as writers put it behind the data.
  Bytes atTheEnd = Tiff(false, 92160, {{256, 3, 1, 640}, {257, 3, 1, 480}, {258, 3, 1, 8}});
  Bytes cutEntries = Tiff(false, 8, {{256, 3, 1, 5}, {257, 3, 1, 6}});
  // The first entry ends at 22 and the second would end at 34, so the cut goes through the height.
  cutEntries.resize(30);
  // Without BitsPerSample and SamplesPerPixel one sample of one bit is taken. In the row of two
  // values just the first is set to 8 and the second is 0; the expected 16 is thus the first value
  // times two samples, not a sum. Sizes alone do not save a picture whose BitsPerSample points
  // outside the file.
  CheckBlocks({
      {"by offset, big-endian", TPictureKind::Tif, byOffset, true, 70000, 300, 48},
      {"defaults: one sample of one bit", TPictureKind::Tif,
       Tiff(false, 8, {{256, 3, 1, 5}, {257, 3, 1, 6}}), true, 5, 6, 1},
      {"grey of bytes", TPictureKind::Tif, Tiff(false, 8, {{256, 3, 1, 5}, {257, 4, 1, 6},
                                                           {258, 1, 1, 4}}),
       true, 5, 6, 4},
      {"two values in the entry", TPictureKind::Tif,
       Tiff(false, 8, {{256, 3, 1, 5}, {257, 3, 1, 6}, {258, 3, 2, 8}, {277, 3, 1, 2}}), true, 5,
       6, 16},
      {"directory at the end of a long file", TPictureKind::Tif, atTheEnd, true, 640, 480, 8},
      {"bad byte order", TPictureKind::Tif, Bytes{'I', 'M', 42, 0, 8, 0, 0, 0}, false},
      {"bad magic", TPictureKind::Tif, Bytes{'I', 'I', 43, 0, 8, 0, 0, 0}, false},
      {"directory outside the file", TPictureKind::Tif, Tiff(false, 5000, {}, 100), false},
      {"directory inside the header", TPictureKind::Tif, Tiff(false, 4, {}, 64), false},
      {"directory running past the end", TPictureKind::Tif,
       Tiff(false, 8, {{256, 3, 1, 5}, {257, 3, 1, 6}}, 0, 40), false},
      {"entries cut off", TPictureKind::Tif, cutEntries, false},
      {"no width", TPictureKind::Tif, Tiff(false, 8, {{257, 3, 1, 6}}), false},
      {"empty directory", TPictureKind::Tif, Tiff(false, 8, {}), false},
      {"BitsPerSample outside the file", TPictureKind::Tif,
       Tiff(false, 8, {{256, 3, 1, 5}, {257, 3, 1, 6}, {258, 3, 3, 0xFFFFFF00}}), false},
      {"width of a text type", TPictureKind::Tif, Tiff(false, 8, {{256, 2, 1, 5}, {257, 3, 1, 6}}),
       false},
      {"cut in the header", TPictureKind::Tif, Bytes{'M', 'M', 0, 42, 0, 0}, false},
  });
}

// WebP: RIFF, WEBP, one chunk with the payload given.
Bytes Webp(const char* chunk, const Bytes& payload, int riffError = 0) {
  Bytes b;
  Append(b, "RIFF");
  // The RIFF size covers the form name, the 8-byte chunk header and the payload. With a riffError
  // of -1 the chunk reaches one byte beyond its RIFF.
  Put32Le(b, static_cast<uint32_t>(4 + 8 + payload.size() + riffError));
  Append(b, "WEBP");
  Append(b, chunk);
  Put32Le(b, static_cast<uint32_t>(payload.size()));
  Append(b, payload);
  return b;
}
// Bit 0 of the frame tag is clear in a key frame, the kind that carries a size; 0x11 sets it. The
// start code 9D 01 2A follows the three tag bytes, then width and height in 14 bits each, below
// two scale bits.
Bytes Vp8(uint16_t w, uint16_t h, uint8_t frameTag = 0x10) {
  Bytes p = {frameTag, 0, 0, 0x9D, 0x01, 0x2A};
  Put16Le(p, w);
  Put16Le(p, h);
  p.insert(p.end(), 4, 0);
  return p;
}
// Width and height less one take 14 bits each, then one bit for alpha and three for the version.
// For 3 x 4 with alpha this is 2 | 3 << 14 | 1 << 28 = 0x1000C002. 16384 is the largest width that
// fits, stored as 16383.
Bytes Vp8l(uint32_t w, uint32_t h, bool alpha, uint32_t version = 0) {
  Bytes p = {0x2F};
  Put32Le(p, (w - 1) | (h - 1) << 14 | uint32_t(alpha) << 28 | version << 29);
  return p;
}
// Width and height are stored less one, in three bytes each: 100000 becomes 99999, the bytes 9F 86
// 01. Flag 0x10 stands for alpha and makes the picture 32 bits instead of 24.
Bytes Vp8x(uint8_t flags, uint32_t w, uint32_t h) {
  Bytes p = {flags, 0, 0, 0};
  for (uint32_t v : {w - 1, h - 1}) p.insert(p.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
  return p;
}

TEST(PhotoHeaders, WebpChunks) {
  Bytes notWebp = Webp("VP8 ", Vp8(5, 5));
  // Byte 8 is the first letter of the form name, behind "RIFF" and its size.
  notWebp[8] = 'A';
  Bytes cut = Webp("VP8X", Vp8x(0x10, 5, 5));
  // The payload starts at byte 20 and the width at 24, so the cut leaves two of the width's three
  // bytes.
  cut.resize(26);
  // The first row sets both scale bits above a width of 300; a reader that keeps them would report
  // 49452.
  CheckBlocks({
      {"lossy, scale bits left out", TPictureKind::Webp, Webp("VP8 ", Vp8(0xC000 | 300, 200)), true,
       300, 200, 24},
      {"lossless, no alpha", TPictureKind::Webp, Webp("VP8L", Vp8l(16384, 1, false)), true, 16384, 1,
       24},
      {"lossless, alpha", TPictureKind::Webp, Webp("VP8L", Vp8l(3, 4, true)), true, 3, 4, 32},
      {"extended, alpha", TPictureKind::Webp, Webp("VP8X", Vp8x(0x10, 100000, 7)), true, 100000, 7,
       32},
      {"extended, no alpha", TPictureKind::Webp, Webp("VP8X", Vp8x(0x08, 9, 7)), true, 9, 7, 24},
      {"another RIFF form", TPictureKind::Webp, notWebp, false},
      {"unknown chunk", TPictureKind::Webp, Webp("VP8Z", Vp8(5, 5)), false},
      {"lossy inter frame", TPictureKind::Webp, Webp("VP8 ", Vp8(5, 5, 0x11)), false},
      {"lossy without start code", TPictureKind::Webp, Webp("VP8 ", Bytes(10, 0)), false},
      {"lossless without signature", TPictureKind::Webp, Webp("VP8L", Bytes{0x2E, 0, 0, 0, 0}), false},
      {"lossless of another version", TPictureKind::Webp, Webp("VP8L", Vp8l(3, 4, false, 1)), false},
      {"chunk larger than the RIFF", TPictureKind::Webp, Webp("VP8 ", Vp8(5, 5), -1), false},
      {"chunk too small", TPictureKind::Webp, Webp("VP8X", Bytes(9, 0)), false},
      {"cut in the header", TPictureKind::Webp, cut, false},
  });
}

// ISO base media boxes.
Bytes Box(const char* type, const Bytes& body) {
  Bytes b;
  // The size of a box includes its own 8 header bytes.
  Put32Be(b, static_cast<uint32_t>(8 + body.size()));
  Append(b, type);
  Append(b, body);
  return b;
}
// A box whose body starts with one version byte and three bytes of flags; Box counts these four in
// the size.
Bytes FullBox(const char* type, uint8_t version, uint32_t flags, const Bytes& body) {
  Bytes b = {version, uint8_t(flags >> 16), uint8_t(flags >> 8), uint8_t(flags)};
  Append(b, body);
  return Box(type, b);
}
// Joins boxes in the order given, which matters in files and containers alike: properties are
// numbered by their place.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) Append(b, p);
  return b;
}
// The major brand, a minor version of 0, then the compatible brands.
Bytes Ftyp(const char* major, std::initializer_list<const char*> compatible) {
  Bytes body;
  Append(body, major);
  Put32Be(body, 0);
  for (const char* c : compatible) Append(body, c);
  return Box("ftyp", body);
}
Bytes Ispe(uint32_t w, uint32_t h) {
  Bytes b;
  Put32Be(b, w);
  Put32Be(b, h);
  return FullBox("ispe", 0, 0, b);
}
// A count of channels, then the bits of each; the depth of the picture is their sum, so {8, 8, 8}
// gives 24 and {10} gives 10.
Bytes Pixi(std::initializer_list<uint8_t> bits) {
  Bytes b = {static_cast<uint8_t>(bits.size())};
  b.insert(b.end(), bits);
  return FullBox("pixi", 0, 0, b);
}
// ipma of version 0 and small indices: item 1 has properties 1 and 2, item 2
// (the primary) properties 3 and 4, one essential.
Bytes Ipma() {
  Bytes b;
  Put32Be(b, 2);
  // Per item: a 16-bit ID, the number of properties, then one byte each, with the top bit for
  // essential and the index below it. So 0x81 is property 1 and 0x84 property 4, both essential.
  // Indices count from 1.
  Append(b, Bytes{0, 1, 2, 0x81, 0x02, 0, 2, 2, 0x03, 0x84});
  return FullBox("ipma", 0, 0, b);
}
Bytes Pitm(uint16_t item) {
  Bytes b;
  Put16Be(b, item);
  return FullBox("pitm", 0, 0, b);
}
// A grid picture: the tile (item 1) of 64 x 64 first, the primary (item 2) after.
Bytes Meta(const Bytes& primaryPixi = Pixi({8, 8, 8}), const Bytes& pitm = Pitm(2)) {
  // The order fixes the property numbers used in Ipma: hvcC is 1, the tile's size 2, the primary's
  // size 3 and its pixi 4. A replacement for the pixi must be one box too; an empty "free" keeps
  // the numbers and leaves the depth unstated.
  const Bytes ipco = Box("ipco", Cat({Box("hvcC", Bytes(20, 0)), Ispe(64, 64), Ispe(29, 19),
                                      primaryPixi}));
  return FullBox("meta", 0, 0,
                 Cat({FullBox("hdlr", 0, 0, Bytes(21, 0)), pitm, Box("iprp", Cat({ipco, Ipma()}))}));
}
// A box whose size field says size (0, 1 with a large size, or any).
Bytes SizedBox(uint32_t size, const char* type, const Bytes& body, uint64_t largeSize = 0) {
  Bytes b;
  Put32Be(b, size);
  Append(b, type);
  // A size of 1 announces a 64-bit size behind the type, which makes the header 16 bytes long.
  // Neither size is derived from the body, so a row can state any value.
  if (size == 1) {
    Put32Be(b, static_cast<uint32_t>(largeSize >> 32));
    Put32Be(b, static_cast<uint32_t>(largeSize));
  }
  Append(b, body);
  return b;
}

// Expecting 29 x 19 and not 64 x 64 shows that the size is found by way of the primary item's
// properties, not taken from the first ispe in the file.
TEST(PhotoHeaders, HeifBoxesAndLyingSizes) {
  const Bytes heic = Ftyp("heic", {"mif1", "heic"});
  const Bytes avif = Ftyp("avif", {"avif", "mif1", "miaf"});
  const Bytes mdat = Box("mdat", Bytes(300, 0x55));
  const Bytes meta = Meta();
  // Without the 8-byte header, so that SizedBox can put one with another size in front.
  const Bytes metaBody(meta.begin() + 8, meta.end());
  // ipma of version 1 (32-bit item IDs) with 15-bit indices, item 7 primary.
  Bytes ipma1;
  Put32Be(ipma1, 1);
  // Item 7 in 32 bits, two properties in 16 bits each: 0x8001 is index 1 with the essential bit,
  // 0x0002 is index 2.
  Append(ipma1, Bytes{0, 0, 0, 7, 2, 0x80, 0x01, 0x00, 0x02});
  Bytes pitm7;
  Put32Be(pitm7, 7);
  // Version 1 of pitm and ipma makes the item IDs 32 bits wide, and flag 1 of ipma widens the
  // property indices; a reader that ignores either gets out of step.
  const Bytes largeIds = FullBox(
      "meta", 0, 0,
      Cat({FullBox("pitm", 1, 0, pitm7),
           Box("iprp", Cat({Box("ipco", Cat({Ispe(5, 6), Pixi({8})})), FullBox("ipma", 1, 1, ipma1)}))}));
  Bytes cut = Cat({heic, meta, mdat});
  // Ends halfway through meta, whose size field still states the full length.
  cut.resize(heic.size() + meta.size() / 2);
  // The ftyp box is 24 bytes long here, so the huge sizes test the arithmetic: 24 + 0xFFFFFFF0
  // wraps to 8 in 32 bits, and the large one does so in 64. An mdat of size 0 reaches to the end
  // of the file and swallows the meta behind it. A large size of 12 is less than the 16 bytes of
  // its own header.
  CheckBlocks({
      {"grid: the primary item's size", TPictureKind::Heif, Cat({heic, meta, mdat}), true, 29, 19, 24},
      {"AVIF", TPictureKind::Avif, Cat({avif, meta, mdat}), true, 29, 19, 24},
      {"AVIF is a HEIF too", TPictureKind::Heif, Cat({avif, meta}), true, 29, 19, 24},
      {"picture data first", TPictureKind::Heif, Cat({heic, mdat, meta}), true, 29, 19, 24},
      {"no pixi: 24 bits", TPictureKind::Heif, Cat({heic, Meta(Box("free", {}))}), true, 29, 19, 24},
      {"grey 10-bit", TPictureKind::Avif, Cat({avif, Meta(Pixi({10}))}), true, 29, 19, 10},
      {"large item IDs and indices", TPictureKind::Heif, Cat({heic, largeIds}), true, 5, 6, 8},
      {"meta of size 0 runs to the end", TPictureKind::Heif, Cat({heic, SizedBox(0, "meta", metaBody)}),
       true, 29, 19, 24},
      {"meta of size 1 with its large size", TPictureKind::Heif,
       Cat({heic, SizedBox(1, "meta", metaBody, 16 + metaBody.size()), mdat}), true, 29, 19, 24},
      {"mdat of size 0 before meta", TPictureKind::Heif, Cat({heic, SizedBox(0, "mdat", {}), meta}),
       false},
      {"large size below its header", TPictureKind::Heif,
       Cat({heic, SizedBox(1, "meta", metaBody, 12)}), false},
      {"huge mdat", TPictureKind::Heif, Cat({heic, SizedBox(0xFFFFFFF0u, "mdat", {}), meta}), false},
      {"huge large size", TPictureKind::Heif,
       Cat({heic, SizedBox(1, "mdat", {}, 0xFFFFFFFFFFFFFFF0ull), meta}), false},
      {"box smaller than its header", TPictureKind::Heif, Cat({heic, SizedBox(4, "free", {}), meta}),
       false},
      {"HEIF brand asked as AVIF", TPictureKind::Avif, Cat({heic, meta}), false},
      {"another brand", TPictureKind::Heif, Cat({Ftyp("isom", {"mp41"}), meta}), false},
      {"no ftyp first", TPictureKind::Heif, Cat({meta, heic}), false},
      {"no meta", TPictureKind::Heif, Cat({heic, mdat}), false},
      {"no primary item", TPictureKind::Heif, Cat({heic, Meta(Pixi({8}), Box("free", {}))}), false},
      {"primary without size", TPictureKind::Heif, Cat({heic, Meta(Pixi({8}), Pitm(9))}), false},
      {"cut in meta", TPictureKind::Heif, cut, false},
      {"cut in ftyp", TPictureKind::Heif, Bytes(heic.begin(), heic.begin() + 10), false},
  });
}

// Checks what DecodePhoto makes of a header: the type text, sizes beyond 16 bits, and the number
// of colours. 65536 + 3 would come out as 3 if the width were cut to 16 bits.
TEST(DecodePhoto, TypeTextsWholeDimensionsAndTheColourRule) {
  struct TCase {
    TPictureKind kind;
    Bytes file;
    const char* type;
    uint32_t width, height;
    int32_t colors;
  };
  // One channel or a palette below 16 bits gives 2 to the power of its bits: 12 bits 4096, 15 bits
  // 32768. Grey of 16 bits and pictures of several channels give 0. The TIFF row states no depth,
  // so its default of one bit gives 2 colours.
  const TCase cases[] = {
      {TPictureKind::Png, Png(70000, 5, 8, 3), "PNG", 70000, 5, 256},
      {TPictureKind::Png, Png(7, 65535, 16, 0), "PNG", 7, 65535, 0},
      {TPictureKind::Png, Png(7, 5, 4, 0), "PNG", 7, 5, 16},
      {TPictureKind::Jpg, Jpeg({Sof(0xC1, 12, 9, 7, 1)}), "JPEG", 9, 7, 4096},
      {TPictureKind::Jpg, Jpeg({Sof(0xC1, 15, 9, 7, 1)}), "JPEG", 9, 7, 32768},
      {TPictureKind::Tif, Tiff(false, 8, {{256, 4, 1, 65536 + 3}, {257, 3, 1, 6}}), "TIFF", 65536 + 3, 6, 2},
      {TPictureKind::Webp, Webp("VP8X", Vp8x(0, 100000, 7)), "WebP", 100000, 7, 0},
      {TPictureKind::Heif, Cat({Ftyp("heic", {}), Meta()}), "HEIF", 29, 19, 0},
      {TPictureKind::Avif, Cat({Ftyp("avif", {}), Meta(Pixi({8}))}), "AVIF", 29, 19, 256},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.type);
    THeaderBytes bytes(c.file);
    // Old values in each field, so one that DecodePhoto leaves alone fails the comparison.
    PictureInfo info = {"OLD", 1, 2, 3, 4, "old"};
    DecodePhoto(c.kind, bytes, info);
    EXPECT_EQ(info.Type, c.type);
    EXPECT_EQ(info.Width, c.width);
    EXPECT_EQ(info.Height, c.height);
    EXPECT_EQ(info.Colors, c.colors);
    EXPECT_EQ(info.Size, static_cast<int32_t>(c.file.size()));
    EXPECT_EQ(info.Remark, "");
  }
  // Bytes that are no PNG: the kind asked for does not make them one, but the file size is still
  // reported.
  const Bytes notes(200, 'x');
  THeaderBytes text(notes);
  PictureInfo info;
  DecodePhoto(TPictureKind::Png, text, info);
  ExpectRejected(info, 200);
}

// Checks the reader below the format readers: reads go in steps, a range is served whole or not at
// all, and a total bound holds. An empty result is the one sign of refusal, so a caller must test
// for it before indexing.
TEST(HeaderBytes, ReadsInStepsWithinTheFileAndTheBound) {
  Bytes file(200000);
  // A pattern that can be worked out from the position: byte 10 is 70, so data served from a wrong
  // place is noticed.
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7);
  THeaderBytes bytes(file);
  ASSERT_EQ(bytes.At(10, 4).size(), 4u);
  EXPECT_EQ(bytes.At(10, 4)[0], uint8_t(70));
  // 4000 + 96 is 4096, exactly the end of the first 4 KiB step, so no second read is needed.
  EXPECT_EQ(bytes.At(4000, 96).size(), 96u);  // in the first step
  EXPECT_EQ(bytes.Reads(), 1u);
  EXPECT_EQ(bytes.At(150000, 2)[1], uint8_t(150001 * 7));
  EXPECT_EQ(bytes.Reads(), 2u);
  EXPECT_TRUE(bytes.At(199999, 2).empty());  // past the end
  // Start plus length wraps round to 1 here; the range must be refused, not taken for the start of
  // the file.
  EXPECT_TRUE(bytes.At(UINT64_MAX, 2).empty());
  EXPECT_EQ(bytes.At(199999, 1).size(), 1u);
  size_t served = 0;
  // 40 places 5000 bytes apart, each needing a step of its own unless it was read before. 64 KiB
  // hold 16 steps, so the later places come back empty.
  for (uint64_t at = 0; at + 10 <= file.size(); at += 5000) served += !bytes.At(at, 10).empty();
  EXPECT_LT(served, 40u);  // steps of 4 KiB: the bound is reached on the way
  EXPECT_LE(bytes.BytesRead(), kMaxHeaderRead);
  EXPECT_TRUE(bytes.At(100, 1).size() == 1);  // what was read stays readable

  // A failing read is told once and ends all reading.
  int calls = 0;
  // The callback reports success with 0 and an error with another number. The first call succeeds
  // and the second gives 23, which must come out of Error() unchanged.
  THeaderBytes failing(100000, [&](uint64_t, uint8_t*, size_t) { return ++calls == 2 ? 23 : 0; });
  EXPECT_FALSE(failing.At(0, 8).empty());
  EXPECT_TRUE(failing.At(50000, 8).empty());
  EXPECT_EQ(failing.Error(), 23);
  // Position 0 was served a moment ago, yet an error withdraws it. Reaching the bound is
  // different: there the bytes already read stay available.
  EXPECT_TRUE(failing.At(0, 8).empty());
}

}  // namespace
