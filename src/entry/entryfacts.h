// The facts of a picture file that a catalogue with host paths keeps beside
// the nine values, as the information dialog shows them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf.h"

// ORIENT in words: the turn or mirroring that shows the picture upright
// (UTF-8). Empty for 0 (unknown) and any value outside 1..8.
std::string_view OrientationWords(int orient);

struct TFactLine {
  const char* label;  // UTF-8
  std::string value;  // CP437, no control byte
};

// The ten facts of the table's current record in their order (Pfad, Bytes,
// Breite, Höhe, Bits, Geändert, Aufgenommen, Kamera, Ausrichtung,
// Fingerabdruck): the host path as the screen shows it, a number of 0 and
// anything unknown empty.
std::vector<TFactLine> FactLinesOfRecord(const TDbfTable& table);
