#include "dos/casefold.h"

#include "dos/textrules.h"

namespace dos {
namespace {

struct TCasePair {
  uint8_t lower, upper;
};

// CP437 letters with both cases in the code page.
constexpr TCasePair kCountryPairs[] = {
    {0x84, 0x8E},  // ä Ä
    {0x94, 0x99},  // ö Ö
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x86, 0x8F},  // å Å
    {0x91, 0x92},  // æ Æ
    {0x87, 0x80},  // ç Ç
    {0xA4, 0xA5},  // ñ Ñ
};

// Every byte's folded form, worked out once at compile time: folding sits in
// the loops over whole catalogues.
struct TFoldTable {
  uint8_t upper[256];
};

constexpr TFoldTable MakeFoldTable() {
  TFoldTable table{};
  for (int byte = 0; byte < 256; ++byte) {
    auto folded = static_cast<uint8_t>(UpperAsciiChar(static_cast<char>(byte)));
    for (const TCasePair& pair : kCountryPairs)
      if (pair.lower == byte) folded = pair.upper;
    table.upper[byte] = folded;
  }
  return table;
}

constexpr TFoldTable kFold = MakeFoldTable();

}  // namespace

uint8_t FoldDosCase(uint8_t byte) { return kFold.upper[byte]; }

void FoldDosCaseInto(std::string_view text, char* out) {
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(kFold.upper[static_cast<uint8_t>(text[i])]);
}

bool HasCountryLetter(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    for (const TCasePair& pair : kCountryPairs)
      if (pair.lower == byte || pair.upper == byte) return true;
  }
  return false;
}

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldDosCase(static_cast<uint8_t>(a[i])) != FoldDosCase(static_cast<uint8_t>(b[i]))) return false;
  return true;
}

}  // namespace dos
