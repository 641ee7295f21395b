// Code page 437 is the program's text encoding. Only the terminal driver and
// the host file-name mapping convert; everything else holds CP437 bytes.
#pragma once
#include <string>
#include <string_view>

namespace dos {

// Unicode scalar for a CP437 byte; 0x00-0x1F and 0x7F give their glyphs
// (☺ ♥ ← ⌂ ...), so no control byte ever reaches a terminal.
char32_t Cp437ToUnicode(unsigned char byte);

// CP437 byte for a Unicode scalar, or -1 when the code page has none.
// Besides the glyphs, the ASCII controls map to themselves.
int UnicodeToCp437(char32_t ch);

// UTF-8 text as CP437; characters without a CP437 form are dropped.
std::string Cp437FromUtf8(std::string_view utf8);

// As above, but false (and out unspecified) when any character has no CP437
// form or the input is not valid UTF-8.
bool TryCp437FromUtf8(std::string_view utf8, std::string& out);

// CP437 bytes as UTF-8, control bytes as glyphs.
std::string Utf8FromCp437(std::string_view cp437);
// The same, appended to out.
void AppendUtf8FromCp437(std::string& out, std::string_view cp437);

// Decodes one UTF-8 sequence at text[pos]; returns its length (0 when invalid
// or incomplete) and stores the scalar.
size_t DecodeUtf8(std::string_view text, size_t pos, char32_t& ch);
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace dos

// German literals are written readably in the sources: "Größe"_cp.
inline std::string operator""_cp(const char* text, size_t length) {
  return dos::Cp437FromUtf8(std::string_view(text, length));
}

namespace dos {

// CP437 text as UTF-8 for host text streams (pipes, the console): like
// Utf8FromCp437, but the ASCII controls (tab, form feed, ...) stay controls.
std::string HostTextFromCp437(std::string_view cp437);

}  // namespace dos
