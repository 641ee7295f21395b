// What a CP437 cell shows where the terminal cannot show its glyph (a locale
// without UTF-8, a font without the character): letters transliterated to
// their ASCII base letter (Ä -> A, ö -> o, ß -> s), frames and the other
// symbols as ASCII look-alikes. Always exactly one printable ASCII character,
// so the screen's columns stay where they are.
#pragma once
#include <cstdint>

namespace tv {

char AsciiGlyph(uint8_t cp437);

}  // namespace tv
