/*
 * Keeps one toggle per bit in a 16-bit value, ignoring items from 16 up.
 */
#include "tv/checkboxes.h"

namespace tv {

void TCheckBoxes::Draw() { DrawBox(" [ ] ", " X"); }

bool TCheckBoxes::Mark(int item) { return item < 16 && (value & (1u << item)) != 0; }

void TCheckBoxes::Press(int item) {
  if (item < 16) value = static_cast<uint16_t>(value ^ (1u << item));
}

}  // namespace tv
