/*
 * Maps control letters to cursor and editing keys through a small table.
 */
#include "tv/arrowkeys.h"

#include "tv/keys.h"

namespace tv {

uint16_t CtrlToArrow(uint16_t keyCode) {
  struct TMapping {
    uint8_t ctrlChar;
    uint16_t arrow;
  };
  // A capital letter minus '@' (64) is its control code: 'S' is 83, so Ctrl-S is 19.
  static constexpr TMapping kMappings[] = {
      {'S' - '@', kbLeft}, {'D' - '@', kbRight}, {'E' - '@', kbUp},   {'X' - '@', kbDown},
      {'A' - '@', kbHome}, {'F' - '@', kbEnd},   {'G' - '@', kbDel},  {'V' - '@', kbIns},
      {'R' - '@', kbPgUp}, {'C' - '@', kbPgDn},  {'H' - '@', kbBack},
  };
  // Only the low byte, the character code, is compared.
  uint8_t ch = static_cast<uint8_t>(keyCode & 0xFF);
  // A typed ☺ or ♪ is text, not Ctrl-A or Ctrl-M.
  if (ch == 0 || IsTypedChar(keyCode)) return keyCode;
  for (const TMapping& m : kMappings)
    if (m.ctrlChar == ch) return m.arrow;
  return keyCode;
}

}  // namespace tv
