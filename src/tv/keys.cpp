// Alt+letter codes and CP437 upper case, as the hot letters of menus,
// status line and dialogs need them.
#include "tv/keys.h"

#include <cstdint>

#include "dos/casefold.h"

namespace tv {
namespace {

// Letters by PC scan code, starting at scan code 0x10 (Q); 0 where the key
// is no letter.
constexpr char kAltLetters[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
constexpr int kFirstLetterScan = 0x10;
constexpr int kLetterScanCount = sizeof(kAltLetters) - 1;

// Alt+digits lie at scan codes 0x78..0x83.
constexpr char kAltDigits[] = "1234567890-=";
constexpr int kFirstDigitScan = 0x78;
constexpr int kDigitScanCount = sizeof(kAltDigits) - 1;

// Alt+Space stands for the system menu, whose title is the character 240.
constexpr char kSystemMenuChar = '\xF0';
constexpr int kAltSpaceScan = 0x02;

}  // namespace

// Hot letters pair the CP437 letters as DOS's country table does.
char UpperCp437(char ch) { return static_cast<char>(dos::FoldDosCase(static_cast<uint8_t>(ch))); }

uint16_t GetAltCode(char ch) {
  if (ch == 0) return 0;
  if (ch == kSystemMenuChar) return static_cast<uint16_t>(kAltSpaceScan << 8);
  char up = UpperCp437(ch);
  for (int i = 0; i < kLetterScanCount; ++i)
    if (kAltLetters[i] != 0 && kAltLetters[i] == up)
      return static_cast<uint16_t>((kFirstLetterScan + i) << 8);
  for (int i = 0; i < kDigitScanCount; ++i)
    if (kAltDigits[i] == ch) return static_cast<uint16_t>((kFirstDigitScan + i) << 8);
  return 0;
}

char GetAltChar(uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  int scan = keyCode >> 8;
  if (scan == kAltSpaceScan) return kSystemMenuChar;
  if (scan >= kFirstLetterScan && scan < kFirstLetterScan + kLetterScanCount)
    return kAltLetters[scan - kFirstLetterScan];
  if (scan >= kFirstDigitScan && scan < kFirstDigitScan + kDigitScanCount)
    return kAltDigits[scan - kFirstDigitScan];
  return 0;
}

}  // namespace tv
