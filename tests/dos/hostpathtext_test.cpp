// Host paths as catalogue text: what a table reader sees, and that every
// byte string comes back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "dos/hostpathtext.h"

namespace dos {
namespace {

struct TTextCase {
  std::string host;
  std::string text;
};

TEST(HostPathText, EncodesAsTheCatalogueStoresIt) {
  const TTextCase cases[] = {
      {"DCIM/100CANON/IMG_0001.JPG", "DCIM/100CANON/IMG_0001.JPG"},
      {"Screenshots/Gr\xc3\xb6\xc3\x9f" "en.png", "Screenshots/Gr\x94\xe1" "en.png"},
      {"WhatsApp Image 2026-06-12 at 18.30.12.jpeg", "WhatsApp Image 2026-06-12 at 18.30.12.jpeg"},
      {"\xe6\x97\xa5.jpg", "%E6%97%A5.jpg"},               // no CP437 form
      {"50%.gif", "50%25.gif"},
      {" a b ", "%20a b%20"},                              // blanks at either end
      {"x\x01y\x7f", "x%01y%7F"},                          // control bytes
      {"\xff.gif", "%FF.gif"},                             // no UTF-8
      {"\xc0\xaf", "%C0%AF"},                              // overlong form
      {"\xce\xb2", "%CE%B2"},                              // Greek beta, only an alias of sharp s
      {"\xe2\x98\xba", "%E2%98%BA"},                       // the glyph of 0x01
      {"", ""},
  };
  for (const TTextCase& c : cases) {
    EXPECT_EQ(EncodeHostPathText(c.host), c.text) << c.host;
    EXPECT_EQ(DecodeHostPathText(c.text), c.host) << c.text;
  }
}

TEST(HostPathText, ForeignTextDecodesAsWritten) {
  const TTextCase cases[] = {
      {"%zz", "%zz"}, {"%4", "%4"}, {"%", "%"}, {"%4a", "%4a"}, {"A", "%41"},
      {"\xe2\x98\xba", "\x01"},  // a control byte stands for its glyph
  };
  for (const TTextCase& c : cases) EXPECT_EQ(DecodeHostPathText(c.text), c.host) << c.text;
}

TEST(HostPathText, EveryByteStringComesBack) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string host(random() % 40, '\0');
    for (char& c : host) c = static_cast<char>(random() % 8 == 0 ? ' ' : random() % 256);
    const std::string text = EncodeHostPathText(host);
    ASSERT_EQ(DecodeHostPathText(text), host);
    ASSERT_TRUE(text.empty() || (text.front() != ' ' && text.back() != ' '));
    for (unsigned char c : text) ASSERT_FALSE(c < 0x20 || c == 0x7F);
    // A plain text is read as it stands, without decoding: it must be its
    // own host path.
    if (IsPlainHostPathText(text)) {
      ASSERT_EQ(text, host);
    }
  }
  EXPECT_TRUE(IsPlainHostPathText("DCIM/100CANON/IMG_0001.JPG"));
  EXPECT_FALSE(IsPlainHostPathText("100%25"));
  EXPECT_FALSE(IsPlainHostPathText("Gr\x94\xe1" "en"));
}

TEST(HostPathText, LastName) {
  EXPECT_EQ(LastNameOfHostPathText("DCIM/100CANON/IMG_0001.JPG"), "IMG_0001.JPG");
  EXPECT_EQ(LastNameOfHostPathText("IMG_0001.JPG"), "IMG_0001.JPG");
  EXPECT_EQ(LastNameOfHostPathText(""), "");
}

}  // namespace
}  // namespace dos
