// The form language: placeholders, widths, alignment, the eleven keys and
// the 255-character line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/cp437.h"
#include "report/form.h"

namespace {

TFormEntry Cat() {
  TFormEntry e;
  e.Name = "CAT.GIF";
  e.Dir = "\\PICS\\TIERE";
  e.Size = "12345";
  e.Volume = "URLAUB92";
  e.Box = "B3";
  e.Res = "640x480";
  e.Colors = "256";
  e.Type = "GIF 89a";
  return e;
}

TFormEntry Readme() {
  TFormEntry e;
  e.Name = "README";
  return e;
}

struct TCase {
  const char* form;
  const char* rendered;
  TFormEntry (*entry)() = Cat;
};

TEST(FormLine, RendersEveryPlaceholderOfTheLine) {
  const std::vector<TCase> cases = {
      {"#NAM12L|", "CAT.GIF     |"},
      {"#nam12r|", "     CAT.GIF|"},
      {"#NAM10C|", "  CAT.GIF |"},  // three blanks: two in front, one behind
      {"#NAM11C|", "  CAT.GIF  |"},
      {"#NA200L.#EXT00L", "CAT.GIF"},
      {"[#NA208L]", "[CAT     ]"},
      {"#DIR05L", "\\PICS"},  // cut to the width
      {"#SIZ5 R", "12345"},   // "5 " is no number: width 0, the "R" consumed
      {"#SIZ 5R|", "12345|"},
      {"#SIZ08R", "   12345"},
      {"#REM10R", "          "},
      {"#REM10C", "          "},
      {"#REM00L", ""},
      {"Datei: #NAM12L Größe: #SIZ08R Bytes", "Datei: CAT.GIF      Größe:    12345 Bytes"},
      {"#VOL00L/#BOX00L/#RES00L/#COL00L/#TYP00L", "URLAUB92/B3/640x480/256/GIF 89a"},
      {"#Ext03x", "GIF"},  // any alignment character but R and C is left
      {"ohne Platzhalter, Umlaute äöü", "ohne Platzhalter, Umlaute äöü"},
      {"", ""},
      {"#NA212L", "README      ", Readme},
      {"#EXT03L", "   ", Readme},
      {"#EXT00L|", "|", Readme},
      // Unknown keys are empty; a cut-short placeholder reads what is there.
      {"#XYZ04L|", "    |"},
      {"#äbc03L|", "   |"},  // "äBC" is unknown: ä is not upper-cased, nor is it a-z
      {"a#NAM", "aCAT.GIF"},
      {"a#NAM1", "aC"},
      {"a#NA", "a"},
      {"a#", "a"},
      {"#NAM+5L|", "CAT.GIF|"},  // a sign: width 0
      {"#NAM-5L|", "CAT.GIF|"},
      {"##NAM08L", "L"},  // key "#NA" (unknown), width "M0", alignment "8"
  };
  // CP437 both ways, as form files and reports hold it.
  for (const TCase& c : cases)
    EXPECT_EQ(dos::Utf8FromCp437(RenderFormLine(dos::Cp437FromUtf8(c.form), c.entry())), c.rendered)
        << "form: " << c.form;
}

TEST(FormLine, ValuesAreNeverSearchedForPlaceholders) {
  TFormEntry e = Cat();
  e.Remark = "#NAM12L";
  EXPECT_EQ(RenderFormLine("<#REM00L> #NAM00L", e), "<#NAM12L> CAT.GIF");
}

TEST(FormLine, TheLineHoldsAt255Characters) {
  // A form line of 300 characters counts from its first 255.
  EXPECT_EQ(RenderFormLine(std::string(300, 'x'), Cat()), std::string(255, 'x'));
  EXPECT_EQ(RenderFormLine(std::string(254, 'x') + "#NAM00L", Cat()), std::string(254, 'x'));
  // A substitution pushes the rest beyond 255: cut there, and a placeholder
  // pushed out is never read.
  const std::string pushed = RenderFormLine("#NAM99L#NAM99L#NAM99L#NAM99Lend", Cat());
  EXPECT_EQ(pushed.size(), 255u);
  EXPECT_EQ(pushed.substr(0, 7), "CAT.GIF");
  EXPECT_EQ(pushed.substr(99, 7), "CAT.GIF");
  EXPECT_EQ(pushed.substr(198, 7), "CAT.GIF");
  EXPECT_EQ(pushed.find('#'), std::string::npos);
}

TEST(FormLine, WidthsAreUnsignedDecimals) {
  const std::vector<std::pair<const char*, int>> widths = {
      {"05", 5}, {" 5", 5}, {"12", 12}, {"99", 99}, {"00", 0}, {"5 ", 0}, {"5L", 0},
      {"  ", 0}, {"+5", 0}, {"-5", 0},  {"$A", 0},  {"", 0},   {"7", 7}};
  for (const auto& [text, width] : widths) EXPECT_EQ(FormWidth(text), width) << '"' << text << '"';
}

}  // namespace
