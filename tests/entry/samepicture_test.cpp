// The same picture by BYTES and PRINT, and which added pictures a catalogue
// already held at another place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/samepicture.h"

namespace {

// The same sixteen characters in opposite order, so only their sequence tells the two prints
// apart.
constexpr const char* kPrintA = "0123456789abcdef";
constexpr const char* kPrintB = "fedcba9876543210";

// Builds the key from the two fields, so a place given a blank print carries an empty key.
TEntryPlace Place(std::string volume, std::string hostPath, std::string_view bytes, std::string_view print) {
  return {std::move(volume), std::move(hostPath), SamePictureKey(bytes, print)};
}

TEST(SamePictureKey, BytesAndPrintAsStoredWithoutTheirBlanks) {
  // Blanks in front of the length and behind the print are padding of the stored fields and must
  // not make one picture look like two.
  EXPECT_EQ(SamePictureKey("       4096", kPrintA), SamePictureKey("4096", kPrintA));
  EXPECT_EQ(SamePictureKey("4096", std::string(kPrintA) + " "), SamePictureKey("4096", kPrintA));
  EXPECT_NE(SamePictureKey("4096", kPrintA), SamePictureKey("4097", kPrintA));
  EXPECT_NE(SamePictureKey("4096", kPrintA), SamePictureKey("4096", kPrintB));
  // Digits run into the fingerprint would make "40" + "96..." equal "409" + "6...".
  EXPECT_NE(SamePictureKey("40", "96abc"), SamePictureKey("409", "6abc"));
  using namespace std::string_literals;
  // A bare NUL between the parts would not be enough: both pairs would join to 10, NUL, a, NUL, b.
  // The s suffix keeps the NULs inside the strings.
  EXPECT_NE(SamePictureKey("10\0a"s, "b"), SamePictureKey("10", "a\0b"s));
  // Without a print the length alone proves nothing, so the key is empty, which CountHeldElsewhere
  // must not treat as a match.
  EXPECT_EQ(SamePictureKey("4096", ""), "");
  EXPECT_EQ(SamePictureKey("4096", "   "), "");
}

TEST(CountHeldElsewhere, OnlyAnotherPlaceOfTheSamePictureCounts) {
  struct TCase {
    const char* what;
    // The order of added matters: each place is compared with held and with the added places
    // before it.
    std::vector<TEntryPlace> held, added;
    int expected;
  };
  // A place is volume and path together, and a picture counts once however many other places hold
  // it. In the Kopie case the first has nothing before it, the second counts through the first,
  // and the third counts once although two precede it: 2. In the mix, A.JPG on KARTE2 counts
  // through KARTE1, C.JPG has another length, B.JPG on KARTE1 is the held file itself, and X/B.JPG
  // counts: 2 again.
  const TCase cases[] = {
      {"nothing held", {}, {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA)}, 0},
      {"held on another volume",
       {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA)},
       {Place("KARTE2", "DCIM/A.JPG", "10", kPrintA)},
       1},
      {"held on the same volume at another path, renamed",
       {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA)},
       {Place("KARTE1", "Urlaub/Strand.jpg", "10", kPrintA)},
       1},
      {"the same file again is no other place",
       {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA)},
       {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA)},
       0},
      {"same fingerprint, other length",
       {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA)},
       {Place("KARTE2", "DCIM/A.JPG", "11", kPrintA)},
       0},
      {"other fingerprint", {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA)}, {Place("KARTE2", "DCIM/A.JPG", "10", kPrintB)}, 0},
      {"no fingerprint counts for nothing",
       {Place("KARTE1", "DCIM/A.JPG", "10", "")},
       {Place("KARTE2", "DCIM/A.JPG", "10", ""), Place("KARTE3", "DCIM/A.JPG", "10", "")},
       0},
      {"the same file held twice, then once more",
       {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA), Place("KARTE1", "DCIM/A.JPG", "10", kPrintA)},
       {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA)},
       0},
      {"held at two places: any place is another one",
       {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA), Place("KARTE2", "DCIM/A.JPG", "10", kPrintA)},
       {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA)},
       1},
      {"one added before counts, one added after does not",
       {},
       {Place("KARTE2", "DCIM/A.JPG", "10", kPrintA), Place("KARTE2", "Kopie/A.JPG", "10", kPrintA),
        Place("KARTE2", "Kopie2/A.JPG", "10", kPrintA)},
       2},
      {"a mix",
       {Place("KARTE1", "DCIM/A.JPG", "10", kPrintA), Place("KARTE1", "DCIM/B.JPG", "20", kPrintB)},
       {Place("KARTE2", "DCIM/A.JPG", "10", kPrintA), Place("KARTE2", "DCIM/C.JPG", "30", kPrintA),
        Place("KARTE1", "DCIM/B.JPG", "20", kPrintB), Place("KARTE2", "X/B.JPG", "20", kPrintB)},
       2},
  };
  for (const TCase& c : cases) EXPECT_EQ(CountHeldElsewhere(c.held, c.added), c.expected) << c.what;
}

}  // namespace
