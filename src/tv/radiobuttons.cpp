/*
 * Makes a cluster a one-of-many choice: pressing or moving stores the index in value, and SetData
 * moves sel there if it is below Count().
 */
#include "tv/radiobuttons.h"

namespace tv {

void TRadioButtons::Draw() { DrawBox(" ( ) ", " \x07"); }  // the mark is •

bool TRadioButtons::Mark(int item) { return item == value; }

void TRadioButtons::Press(int item) { value = static_cast<uint16_t>(item); }

void TRadioButtons::MovedTo(int item) { value = static_cast<uint16_t>(item); }

void TRadioButtons::SetData(const void* record) {
  TCluster::SetData(record);
  if (value < Count()) sel = value;
}

}  // namespace tv
