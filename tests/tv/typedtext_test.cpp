// Typed text is text: characters whose CP437 codes lie below 0x20 (☺ ← ♪ ◘),
// typed or pasted as UTF-8, reach an input line as characters and never act
// as the editing keys whose control codes they share. Only the keys the
// terminal decoder names (Backspace, Enter, Ctrl+letter ...) are commands.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "dos/cp437.h"
#include "tv/driver/keydecoder.h"
#include "tv/driver/virtualdriver.h"
#include "tv/inputline.h"
#include "tv/keys.h"

namespace {

// What an input line holds after the terminal sent these bytes.
std::string TypedThroughTheDecoder(std::string_view bytes) {
  tv::TKeyDecoder decoder;
  decoder.Feed(bytes);
  decoder.Tick(1000);  // a lone Esc would be due by now
  tv::TInputLine line(tv::TRect(0, 0, 40, 1), 60);
  line.SetState(tv::sfSelected, true);
  tv::TEvent event;
  while (decoder.Next(event)) line.HandleEvent(event);
  return line.data;
}

TEST(TypedText, GlyphsBelow0x20AreStoredAsTheirCp437Bytes) {
  struct TCase {
    const char* typed;     // UTF-8 as the terminal sends it
    std::string expected;  // CP437 bytes in the line
  };
  const TCase cases[] = {
      {"Grüße ☺ ← ½", "Gr\x81\xE1" "e \x01 \x1B \xAB"},
      // ◘ ♪ → ♥ have the codes of Backspace, Enter, Ctrl-Z ... and ↓ that of Ctrl-Y.
      {"a◘b♪c→d♥e↓", "a\x08" "b\x0D" "c\x1A" "d\x03" "e\x19"},
      // Decoded keys still edit: Backspace (DEL), Ctrl-A (Home) and Ctrl-Y.
      {"abc\x7F" "d", "abd"},
      {"bc\x01" "a", "abc"},
      {"weg\x19" "neu", "neu"},
      // A character with no CP437 form is ignored.
      {"1€2", "12"},
  };
  for (const TCase& c : cases) EXPECT_EQ(TypedThroughTheDecoder(c.typed), c.expected) << c.typed;
}

TEST(TypedText, TheVirtualTerminalTypesThemAsText) {
  tv::TVirtualDriver term;
  term.Type("☺←\n");
  tv::TEvent event;
  ASSERT_TRUE(term.GetEvent(event, 0));
  EXPECT_EQ(event.keyDown.keyCode, 0x0001);  // ☺: a character, not Ctrl-A (0x1E01)
  EXPECT_TRUE(tv::IsTypedChar(event.keyDown.keyCode));
  ASSERT_TRUE(term.GetEvent(event, 0));
  EXPECT_EQ(event.keyDown.keyCode, 0x001B);  // ←: not Esc (0x011B)
  ASSERT_TRUE(term.GetEvent(event, 0));
  EXPECT_EQ(event.keyDown.keyCode, tv::kbEnter);  // a real line end is Enter
  EXPECT_FALSE(tv::IsTypedChar(tv::kbEnter));
  EXPECT_FALSE(tv::IsTypedChar(tv::kbBack));
  EXPECT_FALSE(tv::IsTypedChar(0x1E01));  // Ctrl-A
}

}  // namespace
