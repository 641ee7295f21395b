// The ASCII stand-ins of CP437 cells for terminals without UTF-8.
#include "tv/driver/asciiglyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "dos/cp437.h"

namespace {

std::string Shown(const std::string& utf8) {
  std::string out;
  for (char c : dos::Cp437FromUtf8(utf8)) out += tv::AsciiGlyph(static_cast<uint8_t>(c));
  return out;
}

TEST(AsciiGlyphs, EveryCellIsOnePrintableAsciiCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = tv::AsciiGlyph(static_cast<uint8_t>(byte));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << byte;
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(c, static_cast<char>(byte));
    }
  }
}

TEST(AsciiGlyphs, LettersKeepTheirBaseAndFramesTheirShape) {
  const struct {
    const char* utf8;
    const char* ascii;
  } cases[] = {
      {"Schließen", "Schliesen"},
      {"Ändern Größe Übernehmen", "Andern Grose Ubernehmen"},
      {"Çéâäàåçêëèïîì ÉæÆôöòûùÿÖÜ áíóúñÑ", "Ceaaaaceeeiii EaAooouuyOU aiounN"},
      {"┌─┐│└┘ ╔═╗║╚╝ ├┼┤", "+-+|++ +=+|++ +++"},
      {"░▒▓█ [■] ▲▼◄► ☺", ".:## [#] ^v<> o"},
  };
  // One cell gives one character, so ß becomes a single s and the text keeps its width.
  for (const auto& c : cases) EXPECT_EQ(Shown(c.utf8), c.ascii) << c.utf8;
}

}  // namespace
