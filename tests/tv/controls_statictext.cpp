// Static text: wrapping at blanks, the centring mark, leading blanks, new
// lines, and SetText.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_harness.h"
#include "tv/statictext.h"

namespace {

using tvtest::PaintedRow;

struct TWrapCase {
  int width, height;
  std::string text;
  std::vector<std::string> rows;
};

TEST(ControlsStaticText, WrapsAndCentres) {
  const std::vector<TWrapCase> cases = {
      {12, 3, "Keine Datenbank geladen.", {"Keine       ", "Datenbank   ", "geladen.    "}},
      {16, 2, "\x03Hallo Welt", {"   Hallo Welt   ", "                "}},
      // Centring holds for the lines wrapped from it, a new line ends it.
      {9, 4, "\x03" "ab cd ef gh ij\nxy", {"ab cd ef ", "  gh ij  ", "xy       ", "         "}},
      // Leading blanks stay (the progress line), blanks at a break go.
      {24, 1, "      Datensatz  :    12", {"      Datensatz  :    12"}},
      {8, 2, "abc     defgh", {"abc     ", "defgh   "}},
      // A word longer than the line is cut.
      {5, 2, "abcdefgh", {"abcde", "fgh  "}},
      {6, 3, "a\n\nb", {"a     ", "      ", "b     "}},
      {10, 2, "\x03zentriert\n\x03mitte", {"zentriert ", "  mitte   "}},
  };
  for (const TWrapCase& c : cases) {
    tv::TStaticText text(tv::TRect(0, 0, c.width, c.height), c.text);
    for (int y = 0; y < c.height; ++y)
      EXPECT_EQ(PaintedRow(text, y), c.rows[static_cast<size_t>(y)]) << c.text << " row " << y;
  }
}

TEST(ControlsStaticText, SetTextAndColour) {
  tv::TStaticText text(tv::TRect(5, 15, 37, 16), std::string(32, ' '));
  EXPECT_EQ(PaintedRow(text, 0), std::string(32, ' '));
  text.SetText("0 Dateien in der Datenbank.");
  EXPECT_EQ(PaintedRow(text, 0), "0 Dateien in der Datenbank.     ");
  EXPECT_EQ(tvtest::Paint(text).At(0, 0).attr, text.Colors().staticText);
}

}  // namespace
