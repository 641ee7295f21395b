/*
 * Answers what a standard stream and the locale can show, and rewrites outside text byte by byte
 * so it can be printed there.
 */
#include "dos/console.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>

#include "dos/cp437.h"

namespace dos {

bool IsTerminal(TStandardStream stream) {
  return isatty(stream == TStandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

bool LocaleIsUtf8() {
  // Changes the whole process's LC_CTYPE; without it nl_langinfo would describe the "C" locale a
  // program starts in.
  std::setlocale(LC_CTYPE, "");
  return std::string_view(nl_langinfo(CODESET)) == "UTF-8";
}

std::string PrintableText(std::string_view text, bool utf8) {
  std::string out;
  auto escape = [&out](unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  };
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0x20 && lead < 0x7F) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    char32_t scalar = 0;
    const size_t length = utf8 && lead >= 0x80 ? DecodeUtf8(text, i, scalar) : 0;
    // U+00E4 (C3 A4) is copied whole. U+009B (C2 9B) decodes but is a C1 control, so it comes out
    // as "\xC2\x9B", one byte per pass.
    if (length > 0 && scalar >= 0xA0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      escape(lead);
      ++i;
    }
  }
  return out;
}

}  // namespace dos
