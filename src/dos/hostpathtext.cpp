/*
 * Converts host paths to and from catalogue text. Encoding walks the path one UTF-8 sequence at a
 * time and writes either a single CP437 byte or %XX escapes; decoding reverses this byte by byte.
 * The round trip is exact because the encoder escapes each literal `%`, so the decoder cannot
 * mistake one for an escape. The functions share no state beyond a constant digit table.
 */
#include "dos/hostpathtext.h"

#include <algorithm>
#include <cstdint>

#include "dos/cp437.h"

namespace dos {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, std::string_view bytes) {
  for (char c : bytes) {
    // A negative char would shift to a negative index into kHexDigits, hence the unsigned cast.
    const auto byte = static_cast<uint8_t>(c);
    out += '%';
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
  }
}

// Lower-case digits give -1, so foreign text such as "%e4" stays as written when decoded.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsControl(uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

// The CP437 byte from 0x80 up that decodes to exactly these UTF-8 bytes, or
// -1. Overlong forms and characters that only alias a CP437 character have
// none, and the glyphs of the control bytes are escaped: a table field then
// never holds a control byte.
int Cp437ForSequence(std::string_view sequence, char32_t ch) {
  const int byte = UnicodeToCp437(ch);
  if (byte < 0x80 || Cp437ToUnicode(static_cast<unsigned char>(byte)) != ch) return -1;
  std::string canonical;
  AppendUtf8(canonical, ch);
  return canonical == sequence ? byte : -1;
}

}  // namespace

std::string EncodeHostPathText(std::string_view hostPath) {
  std::string out;
  out.reserve(hostPath.size());
  size_t pos = 0;
  while (pos < hostPath.size()) {
    const auto byte = static_cast<uint8_t>(hostPath[pos]);
    if (byte < 0x80) {
      // Only the outermost blanks are escaped: " a b " becomes "%20a b%20".
      const bool edgeBlank = byte == ' ' && (pos == 0 || pos + 1 == hostPath.size());
      if (IsControl(byte) || byte == '%' || edgeBlank) AppendEscaped(out, hostPath.substr(pos, 1));
      else out += static_cast<char>(byte);
      ++pos;
      continue;
    }
    char32_t ch = 0;
    const size_t length = DecodeUtf8(hostPath, pos, ch);
    if (length == 0) {
      // Only one byte is consumed, so a valid sequence starting right after the bad byte is still
      // recognised.
      AppendEscaped(out, hostPath.substr(pos, 1));
      ++pos;
      continue;
    }
    const std::string_view sequence = hostPath.substr(pos, length);
    const int cp437 = Cp437ForSequence(sequence, ch);
    // "ä" (C3 A4) becomes the byte 0x84, while the euro sign, which CP437 lacks, becomes
    // "%E2%82%AC".
    if (cp437 < 0) AppendEscaped(out, sequence);
    else out += static_cast<char>(cp437);
    pos += length;
  }
  return out;
}

std::string DecodeHostPathText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size(); ++pos) {
    const auto byte = static_cast<uint8_t>(text[pos]);
    if (byte == '%' && pos + 2 < text.size() && HexValue(text[pos + 1]) >= 0 &&
        HexValue(text[pos + 2]) >= 0) {
      // The byte is restored raw, not through CP437: "%E4" gives 14 << 4 | 4 = 0xE4, even if that
      // alone is no UTF-8.
      out += static_cast<char>(HexValue(text[pos + 1]) << 4 | HexValue(text[pos + 2]));
      pos += 2;
    } else if (byte < 0x80 && !IsControl(byte)) {
      out += static_cast<char>(byte);
    } else {
      AppendUtf8(out, Cp437ToUnicode(byte));
    }
  }
  return out;
}

// `%` is left alone here, so text already encoded is not escaped twice.
std::string WithControlBytesEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (IsControl(static_cast<uint8_t>(text[pos])))
      AppendEscaped(out, text.substr(pos, 1));
    else
      out += text[pos];
  }
  return out;
}

std::string_view LastNameOfHostPathText(std::string_view text) {
  const size_t slash = text.rfind('/');
  return slash == std::string_view::npos ? text : text.substr(slash + 1);
}

bool IsPlainHostPathText(std::string_view text) {
  // Bytes from 0x80 up fail whether char is signed (negative) or unsigned (above 0x7E); empty text
  // passes.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '%'; });
}

}  // namespace dos
