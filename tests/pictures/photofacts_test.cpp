// Photo facts and fingerprints: photos of the six modern types written by
// ImageMagick and tagged by exiftool in the test, read back through the
// header readers; hand-made EXIF blocks that lie about offsets, counts and
// lengths; fingerprints against python3's xxhash module.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "dos/paths.h"
#include "pictures/fingerprint.h"
#include "pictures/headerbytes.h"
#include "pictures/photofacts.h"
#include "pictures/picinfo.h"
#include "support/referenceprint.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// An unreadable file gives an empty vector and no failure here, as the iterator of a stream that
// did not open is at its end from the start.
Bytes Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream is closed when the function returns, so the bytes
// can be read back at once.
void Spill(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Parses the library's own word list, so a type added there joins these tests by itself; a word
// the parser does not know fails the calling test.
TPictureTypes AllTypes() {
  TPictureTypes types;
  std::string unknown;
  EXPECT_TRUE(ParsePictureTypes(kPictureTypeWords, types, unknown));
  return types;
}

// Owns a fresh directory for one test and removes it at the end of the scope, also when an ASSERT
// leaves the test early.
class TTempDir {
 public:
  // mkdtemp overwrites the X's in place, hence the writable string. If it fails, path_ stays
  // empty, which a test can check before it writes.
  TTempDir() {
    std::string pattern = (fs::temp_directory_path() / "grdex-facts-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  ~TTempDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A 40x30 picture written by ImageMagick; with tags, exiftool then writes
// DateTimeOriginal, Make, Model and Orientation into it.
bool MakePhoto(const fs::path& file, bool tagged) {
  // The shell sees the path inside single quotes, so spaces are fine but the path must hold no
  // single quote itself.
  const std::string name = "'" + file.string() + "'";
  std::string command = "convert -size 40x30 gradient:red-blue -strip " + name;
  // With && exiftool runs only after convert succeeded, and a failure of either one makes the
  // result false. The # after Orientation writes the raw number 6 instead of a description.
  if (tagged)
    command += " && exiftool -q -q -overwrite_original '-DateTimeOriginal=2021:07:14 09:08:07'"
               " -Make=Kodak '-Model=Kodak Z1' -Orientation#=6 " + name;
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The orientation exiftool reads in a file, 0 for none.
int ExiftoolOrientation(const fs::path& file) {
  // -s3 prints the bare value without a tag name, and # asks for the number rather than its
  // wording, so atoi can take it.
  const std::string command = "exiftool -s3 -Orientation# '" + file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char line[32] = {};
  // A file without the tag makes exiftool print no line; that is the 0 case. A pipe that could not
  // be opened gives -1 instead, so the two stay apart.
  const bool got = fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  return got ? std::atoi(line) : 0;
}

// The extension does three jobs: it tells ImageMagick which format to write, completes the file
// name and names the test.
struct TPhotoCase {
  const char* extension;
  TPictureKind kind;
  const char* type;
};

const TPhotoCase kPhotoCases[] = {
    {"jpg", TPictureKind::Jpg, "JPEG"},  {"png", TPictureKind::Png, "PNG"},
    {"tif", TPictureKind::Tif, "TIFF"},  {"webp", TPictureKind::Webp, "WebP"},
    {"heic", TPictureKind::Heif, "HEIF"}, {"avif", TPictureKind::Avif, "AVIF"},
};

class PhotoFactsOfType : public testing::TestWithParam<TPhotoCase> {};

// Takes the same file down three ways: the header reader with facts, the reader without them, and
// the whole path through AnalyzePicture. The untagged round shows that facts come from the tags
// and are not made up.
TEST_P(PhotoFactsOfType, ReadsTheTaggedFactsAndNoneWithoutTags) {
  const TPhotoCase& c = GetParam();
  TTempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  for (bool tagged : {true, false}) {
    SCOPED_TRACE(tagged ? "tagged" : "untagged");
    const fs::path file = dir.Path() / (std::string(tagged ? "tagged." : "plain.") + c.extension);
    ASSERT_TRUE(MakePhoto(file, tagged));
    const Bytes bytes = Slurp(file);
    THeaderBytes header(bytes);
    PictureInfo info;
    // With the fourth argument left out the facts are read; the call with false below is the
    // opposite case.
    DecodePhoto(c.kind, header, info);
    EXPECT_EQ(info.Type, c.type);
    EXPECT_EQ(info.Width, 40u);
    EXPECT_EQ(info.Height, 30u);
    // EXIF writes the date with colons, 2021:07:14; the fact has dashes there and keeps the colons
    // of the time.
    EXPECT_EQ(info.Taken, tagged ? "2021-07-14 09:08:07" : "");
    // The model written already begins with the make, so the make is not put before it a second
    // time.
    EXPECT_EQ(info.Camera, tagged ? "Kodak Z1" : "");
    // Untagged, a TIFF writer may still set an orientation of its own.
    EXPECT_EQ(info.Orient, tagged ? 6 : ExiftoolOrientation(file));

    // Without facts (a classic catalogue), none are read.
    THeaderBytes again(bytes);
    // Starts from a new reader and an empty info, so nothing left by the first decoding can hide
    // or fake a result.
    PictureInfo bare;
    DecodePhoto(c.kind, again, bare, false);
    EXPECT_EQ(bare.Type, c.type);
    EXPECT_EQ(bare.Taken, "");
    EXPECT_EQ(bare.Camera, "");
    // In the tagged round the bytes do hold orientation 6, so the 0 proves that the flag turned
    // the reading off.
    EXPECT_EQ(bare.Orient, 0);

    // The same through the file, with the fingerprint.
    std::string dosPath;
    ASSERT_EQ(dos::DosPathOfHost(file.string(), dosPath), 0);
    PictureInfo read;
    // The last argument asks for the fingerprint, which is left empty by default.
    ASSERT_EQ(AnalyzePicture(dosPath, read, AllTypes(), true), 0);
    EXPECT_EQ(read.Type, c.type);
    // Compared with the first reading rather than with fixed texts, so an orientation the TIFF
    // writer set by itself is covered too.
    EXPECT_EQ(read.Taken, info.Taken);
    EXPECT_EQ(read.Camera, info.Camera);
    EXPECT_EQ(read.Orient, info.Orient);
    EXPECT_EQ(read.Print, ReferencePrint(file.string()));
  }
}

// gtest wants unique names of letters, digits or underscores for the instances; the bare
// extensions meet that.
INSTANTIATE_TEST_SUITE_P(SixTypes, PhotoFactsOfType, testing::ValuesIn(kPhotoCases),
                         [](const auto& p) { return std::string(p.param.extension); });

// The text must have the exact EXIF shape and name a real moment: 29 February passes for 2024 but
// not for 2023, hour 24 fails, and one character too many, the Z, fails as well. A refused text
// gives an empty string, never a partly converted one.
TEST(PhotoFactsText, TakenIsADateAndATimeOrNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"2021:07:14 09:08:07", "2021-07-14 09:08:07"},
      {"2024:02:29 23:59:59", "2024-02-29 23:59:59"},
      {"0000:00:00 00:00:00", ""},
      {"2023:02:29 10:00:00", ""},
      {"2021:13:01 10:00:00", ""},
      {"2021:07:14 24:00:00", ""},
      {"2021-07-14 09:08:07", ""},
      {"    :  :     :  :  ", ""},
      {"2021:07:14 09:08:07Z", ""},
      {"", ""},
  };
  for (const auto& [exif, taken] : cases) EXPECT_EQ(TakenTextOf(exif), taken) << exif;
}

// A model that starts with the whole make stands alone; in the third row only the first word is
// shared, so both are joined. The joined text may have 80 characters: "M", a space and 78 x's
// pass, one more x gives an empty text. Nothing is cut to fit, and one character that cannot be
// stored empties the whole text.
TEST(PhotoFactsText, CameraIsMakeAndModelOnceWhereItFits) {
  struct TCase {
    std::string make, model, camera;
  };
  const TCase cases[] = {
      {"Kodak", "Z1", "Kodak Z1"},
      {"Canon", "Canon EOS 5D", "Canon EOS 5D"},
      {"NIKON CORPORATION", "NIKON D750", "NIKON CORPORATION NIKON D750"},
      {"", "Z1", "Z1"},
      {"Kodak", "", "Kodak"},
      {"Fuji\xC3\xA9", "X", "Fuji\x82 X"},     // é as CP437 stores it
      {"Make\x01", "X", ""},                   // a control byte
      {"Make", "X \xC2\xB6", ""},              // ¶ is CP437's glyph of 0x14
      {"Maker", "\xE2\x82\xAC 1", ""},         // € has no CP437 form
      {"M", std::string(78, 'x'), "M " + std::string(78, 'x')},
      {"M", std::string(79, 'x'), ""},
      {std::string(10000, 'K'), "X", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(CameraTextOf(c.make, c.model), c.camera) << c.make;
}

// A little-endian TIFF block of one directory at offset 8 whose entries
// hold their values inline or at the offsets given, with data behind.
class TTiffBlock {
 public:
  // The 12 bytes of a directory entry in file order. The last field is either the value itself or
  // an offset from the start of the block; a SHORT needs no special case, as little-endian order
  // puts its two bytes first.
  struct TEntry {
    uint16_t tag, type;
    uint32_t count, value;
  };
  // The header's offset 8 points right behind the header. next is the offset of a following
  // directory: 0 ends the chain, and 8 makes the directory follow itself.
  explicit TTiffBlock(std::vector<TEntry> entries, uint32_t next = 0) {
    bytes_ = {'I', 'I', 42, 0, 8, 0, 0, 0};
    Put16(static_cast<uint16_t>(entries.size()));
    for (const TEntry& e : entries) {
      Put16(e.tag);
      Put16(e.type);
      Put32(e.count);
      Put32(e.value);
    }
    Put32(next);
  }
  // Where data appended next will start.
  uint32_t End() const { return static_cast<uint32_t>(bytes_.size()); }
  void Append(const std::string& data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  // Patches an entry's value once the data's place is known.
  void SetValue(size_t entry, uint32_t value) {
    // 8 header bytes and 2 of the entry count come first, then 12 per entry, whose value field
    // starts at byte 8. Entry 1 is thus patched at 10 + 12 + 8 = 30.
    const size_t at = 10 + 12 * entry + 8;
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  // The reference lives as long as the block; calls on a temporary must copy the bytes within the
  // same expression, as the test tables do.
  const Bytes& Get() const { return bytes_; }

 private:
  void Put16(uint16_t v) { bytes_.insert(bytes_.end(), {uint8_t(v), uint8_t(v >> 8)}); }
  void Put32(uint32_t v) {
    bytes_.insert(bytes_.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
  }
  Bytes bytes_;
};

// Field type numbers of TIFF: text, 16-bit and 32-bit values.
constexpr uint16_t kAscii = 2, kShort = 3, kLong = 4;
// The pointer tag holds the offset of a second directory, the one where DateTimeOriginal has its
// place.
constexpr uint16_t kMake = 0x010F, kModel = 0x0110, kOrientation = 0x0112, kDateTime = 0x0132,
                   kExifPointer = 0x8769, kDateTimeOriginal = 0x9003;

// A block with one ASCII entry whose text lies behind the directory.
Bytes WithText(uint16_t tag, const std::string& text, std::vector<TTiffBlock::TEntry> more = {}) {
  // The count includes the closing NUL, and the offset 0 is filled in below. The text entry must
  // stay first, because SetValue addresses it as entry 0.
  std::vector<TTiffBlock::TEntry> entries = {{tag, kAscii, uint32_t(text.size() + 1), 0}};
  entries.insert(entries.end(), more.begin(), more.end());
  TTiffBlock block(entries);
  // Must come before Append, which moves the end. With one more entry the directory ends at 8 + 2
  // + 24 + 4 = 38, so the text is found at 38.
  block.SetValue(0, block.End());
  block.Append(text + '\0');
  return block.Get();
}

// Offsets count from the TIFF header, not from the "Exif" prefix: once the six bytes are put in
// front, the text lies at byte 44 while its entry still says 38.
TEST(PhotoFactsBlock, ReadsAPlainBlockWithAndWithoutItsHeader) {
  Bytes block = WithText(kModel, "Kodak Z1", {{kOrientation, kShort, 1, 8}});
  EXPECT_EQ(ReadPhotoFacts(block).Camera, "Kodak Z1");
  EXPECT_EQ(ReadPhotoFacts(block).Orient, 8);
  block.insert(block.begin(), {'E', 'x', 'i', 'f', 0, 0});
  EXPECT_EQ(ReadPhotoFacts(block).Camera, "Kodak Z1");
}

TEST(PhotoFactsBlock, HostileBlocksLeaveTheFactsEmpty) {
  const uint32_t far = 0xFFFFFF00u;
  struct TCase {
    const char* what;
    Bytes block;
  };
  // Several rows differ from a good block in one point: the long make lies wholly inside the block
  // and fails by length alone, and the LONG orientation has the valid value 6 but the wrong type.
  // The two rows that point back to offset 8 also check that the reader comes to an end.
  const TCase cases[] = {
      {"text offset outside", TTiffBlock({{kMake, kAscii, 20, far}}).Get()},
      {"count past the end", TTiffBlock({{kModel, kAscii, 10000, 30}}).Get()},
      {"exif directory outside", TTiffBlock({{kExifPointer, kLong, 1, far}}).Get()},
      {"exif directory is the first", TTiffBlock({{kExifPointer, kLong, 1, 8}}, 8).Get()},
      {"next directory is itself", TTiffBlock({{kOrientation, kShort, 1, 0}}, 8).Get()},
      {"make of 10,000 bytes", WithText(kMake, std::string(10000, 'K'))},
      {"no date", WithText(kDateTime, "0000:00:00 00:00:00")},
      {"no date taken", WithText(kDateTimeOriginal, "0000:00:00 00:00:00")},
      {"orientation 9", TTiffBlock({{kOrientation, kShort, 1, 9}}).Get()},
      {"orientation as long", TTiffBlock({{kOrientation, kLong, 1, 6}}).Get()},
      {"cut header", Bytes{'I', 'I', 42}},
      {"no tiff", Bytes(64, 0xFF)},
      {"empty", Bytes{}},
  };
  for (const TCase& c : cases) {
    const TPhotoFacts facts = ReadPhotoFacts(c.block);
    EXPECT_EQ(facts.Taken, "") << c.what;
    EXPECT_EQ(facts.Camera, "") << c.what;
    EXPECT_EQ(facts.Orient, 0) << c.what;
  }
}

// A date of zeros must count as missing, so that DateTime of the first directory is used although
// DateTimeOriginal is present.
TEST(PhotoFactsBlock, AnUndatedOriginalFallsToTheNextDate) {
  TTiffBlock block({{kDateTime, kAscii, 20, 0}, {kExifPointer, kLong, 1, 0}});
  block.SetValue(0, block.End());
  block.Append(std::string("2020:01:02 03:04:05") + '\0');
  block.SetValue(1, block.End());
  // The Exif directory: DateTimeOriginal of zeros.
  const uint32_t exif = block.End();
  // Built as a block of its own, then stripped of its 8 header bytes; 2 + 12 + 4 = 18 bytes of
  // directory remain.
  TTiffBlock sub({{kDateTimeOriginal, kAscii, 20, 0}});
  Bytes tail(sub.Get().begin() + 8, sub.Get().end());
  // The offset must count from the start of the outer block. There the first text lies at 38, the
  // Exif directory at 58 and its text at 58 + 18 = 76.
  const uint32_t text = exif + static_cast<uint32_t>(tail.size());
  for (int i = 0; i < 4; ++i) tail[2 + 8 + i] = static_cast<uint8_t>(text >> (8 * i));
  block.Append(std::string(tail.begin(), tail.end()) + "0000:00:00 00:00:00" + '\0');
  EXPECT_EQ(ReadPhotoFacts(block.Get()).Taken, "2020-01-02 03:04:05");
}

// Unusable EXIF data may cost the facts but not the picture: type and width must still be read
// from the frame behind it.
TEST(PhotoFactsBlock, AJpegWithAHostileBlockIsStillTaken) {
  TTempDir dir;
  const fs::path file = dir.Path() / "plain.jpg";
  ASSERT_TRUE(MakePhoto(file, false));
  Bytes jpeg = Slurp(file);
  Bytes block = WithText(kMake, std::string(10000, 'K'), {{kExifPointer, kLong, 1, 8}});
  block.insert(block.begin(), {'E', 'x', 'i', 'f', 0, 0});
  // A JPEG segment length counts its own two bytes but not the marker. Here it is 10,047, which
  // still fits the 16-bit field.
  const size_t length = block.size() + 2;
  Bytes app1 = {0xFF, 0xE1, uint8_t(length >> 8), uint8_t(length)};
  app1.insert(app1.end(), block.begin(), block.end());
  // Behind the two SOI bytes, so the reader meets this segment before the picture's own ones.
  jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
  THeaderBytes bytes(jpeg);
  PictureInfo info;
  DecodePhoto(TPictureKind::Jpg, bytes, info);
  EXPECT_EQ(info.Type, "JPEG");
  EXPECT_EQ(info.Width, 40u);
  EXPECT_EQ(info.Camera, "");
  EXPECT_EQ(info.Taken, "");
}

// Lengths around the two pieces, and a classic type: every file its print.
TEST(Fingerprint, MatchesAnIndependentComputation) {
  TTempDir dir;
  // A fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(36);
  const size_t sizes[] = {0, 1, 200, kPrintPart, 2 * kPrintPart, 2 * kPrintPart + 1, 300'000};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    Bytes bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    const fs::path file = dir.Path() / ("F" + std::to_string(size) + ".GIF");
    Spill(file, bytes);
    std::string dosPath;
    ASSERT_EQ(dos::DosPathOfHost(file.string(), dosPath), 0);
    PictureInfo info;
    ASSERT_EQ(AnalyzePicture(dosPath, info, AllTypes(), true), 0);
    EXPECT_EQ(info.Print, ReferencePrint(file.string()));
    // Guards the comparison above, which two empty strings would pass. It holds for the empty file
    // too.
    EXPECT_EQ(info.Print.size(), 16u);
    PictureInfo plain;
    // Without the flag there is no print, and the type found must not depend on the flag.
    ASSERT_EQ(AnalyzePicture(dosPath, plain, AllTypes()), 0);
    EXPECT_EQ(plain.Print, "");
    EXPECT_EQ(plain.Type, info.Type);
  }
}

}  // namespace
