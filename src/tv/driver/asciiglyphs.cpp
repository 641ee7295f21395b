#include "tv/driver/asciiglyphs.h"

#include <array>
#include <string_view>

namespace tv {
namespace {

// 0x00-0x1F: the control-code glyphs (☺ ☻ ♥ ♦ ... ▲ ▼).
constexpr std::string_view kLow = " oo*****#o#oo***><|!PS-|^v><L-^v";
constexpr std::array<char, 256> MakeTable() {
  std::array<char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = '?';
  for (int i = 0x20; i < 0x7F; ++i) table[i] = static_cast<char>(i);
  for (size_t i = 0; i < kLow.size(); ++i) table[i] = kLow[i];
  table[0x7F] = '^';  // ⌂
  // Letters to their base letter; shades . : #; single lines - |, double
  // lines = |, corners and crossings +; Greek and signs to a look-alike.
  constexpr std::string_view high =
      "CueaaaaceeeiiiAA"   // 80 Ç ü é â ä à å ç ê ë è ï î ì Ä Å
      "EaAooouuyOUcLYPf"   // 90 É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
      "aiounNao?--%%!<>"   // A0 á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
      ".:#|++++++|+++++"   // B0 ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
      "++++-++++++++=++"   // C0 └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
      "+++++++++++#####"   // D0 ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
      "asGpSsutFOOd8fen"   // E0 α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
      "=+><()/~o..vn2# ";  // F0 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ nbsp
  for (size_t i = 0; i < high.size(); ++i) table[0x80 + i] = high[i];
  return table;
}

constexpr std::array<char, 256> kTable = MakeTable();

}  // namespace

char AsciiGlyph(uint8_t cp437) { return kTable[cp437]; }

}  // namespace tv
