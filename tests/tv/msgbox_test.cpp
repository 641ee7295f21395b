// The standard message box: layout, texts, buttons and results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_app.h"
#include "tv/msgbox.h"

using namespace tv;
using tvtest::TTestApp;

namespace {

// Takes a string, not a char, because the frame glyphs take several bytes in UTF-8. A count of
// zero or less gives an empty string.
std::string Repeat(const char* s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(MessageBox, ErrorBoxIsFortyByNineCentredOnTheDesktop) {
  TVirtualDriver term;
  TTestApp app(term);
  std::vector<std::string> rows;
  // The script is queued before MessageBox, which returns only when the box closes. The checkpoint
  // comes before Enter so that it reads the screen while the box is still up.
  term.Checkpoint([&] {
        for (int y = 8; y <= 16; ++y) rows.push_back(term.Text(20, y, 40));
      })
      .Key("Enter");
  EXPECT_EQ(MessageBox("Es sind keine Daten in der Datenbank gespeichert !", mfError | mfOKButton),
            cmOK);
  // A fatal check, since the lines below index up to rows[8] and would read past the end if the
  // checkpoint had not run.
  ASSERT_EQ(rows.size(), 9u);
  // The desktop spans screen rows 1..23: the box stands at (20,7) on it.
  EXPECT_EQ(rows[0], "╔═[■]" + Repeat("═", 11) + " Error " + Repeat("═", 16) + "╗");
  // The prefix length is counted in bytes, not cells, as the frame glyph is longer than one byte.
  EXPECT_EQ(rows[2].substr(0, std::string("║  Es sind keine Daten in der").size()),
            "║  Es sind keine Daten in der");
  EXPECT_NE(rows[3].find("Datenbank gespeichert !"), std::string::npos);
  EXPECT_NE(rows[6].find("OK"), std::string::npos);
  EXPECT_EQ(rows[8], "╚" + Repeat("═", 38) + "╝");
  // The box covers columns 20 to 59, so column 60 is the first one to its right.
  EXPECT_EQ(term.Attr(60, 9), 0x08);  // shadow
}

TEST(MessageBox, FourFormsWithTheirButtonsAndResults) {
  struct Case {
    uint16_t options;
    const char* title;
    std::vector<std::string> buttons;  // as shown, left to right
    std::vector<std::string> keys;
    // Esc gives cmCancel even in boxes that show no Cancel button.
    uint16_t result;
  } cases[] = {
      {mfError | mfOKButton, " Error ", {"OK"}, {"Enter"}, cmOK},
      {mfInformation | mfOKButton, " Information ", {"OK"}, {"Esc"}, cmCancel},
      {mfInformation | mfOKButton, " Information ", {"OK"}, {"k"}, cmOK},
      {mfConfirmation | mfYesButton | mfNoButton, " Confirm ", {"Yes", "No"}, {"Enter"}, cmYes},
      {mfConfirmation | mfYesButton | mfNoButton, " Confirm ", {"Yes", "No"}, {"Tab", "Enter"}, cmNo},
      {mfConfirmation | mfYesButton | mfNoButton, " Confirm ", {"Yes", "No"}, {"n"}, cmNo},
      {mfConfirmation | mfYesButton | mfNoButton, " Confirm ", {"Yes", "No"}, {"Alt-Y"}, cmYes},
      {mfConfirmation | mfYesButton | mfNoButton, " Confirm ", {"Yes", "No"}, {"Esc"}, cmCancel},
      {mfConfirmation | mfOKCancel, " Confirm ", {"OK", "Cancel"}, {"Tab", "Enter"}, cmCancel},
      {mfConfirmation | mfOKCancel, " Confirm ", {"OK", "Cancel"}, {"Enter"}, cmOK},
      {mfWarning | mfOKButton, " Warning ", {"OK"}, {"Enter"}, cmOK},
  };
  for (const Case& c : cases) {
    // A new terminal and application for each case, so no keys or screen contents carry over.
    TVirtualDriver term;
    TTestApp app(term);
    std::string top, buttons;
    term.Checkpoint([&] {
      top = term.Text(20, 8, 40);
      buttons = term.Text(20, 14, 40);
    });
    for (const std::string& k : c.keys) term.Key(k);
    EXPECT_EQ(MessageBox("\x03Text", c.options), c.result) << c.title << c.keys[0];
    EXPECT_NE(top.find(c.title), std::string::npos) << c.title;
    // Buttons 10 wide with 2 between, the row centred.
    const int count = static_cast<int>(c.buttons.size());
    // One button: (40 - 10) / 2 = 15, screen column 35. Two: (40 - 22) / 2 = 9, columns 29 and 41.
    int x = (40 - (count * 12 - 2)) / 2;
    for (const std::string& b : c.buttons) {
      // Reads just this button's ten cells, so a caption in the wrong place or order fails.
      const std::string cell = term.Text(20 + x, 14, 10);
      EXPECT_NE(cell.find(b), std::string::npos) << c.title << " " << b;
      x += 12;
    }
  }
}

TEST(MessageBox, FollowsTheDesktopSize) {
  TVirtualDriver term(100, 40);
  TTestApp app(term);
  std::string top;
  term.Checkpoint([&] { top = term.Text(30, 15, 40); }).Key("Enter");
  MessageBox("x", mfInformation | mfOKButton);
  EXPECT_EQ(top.substr(0, std::string("╔═[■]").size()), "╔═[■]");
  // Centred on a desktop of 100 by 38: (100 - 40) / 2 = 30 and (38 - 9) / 2 = 14, rounded down.
  // That is screen row 15, read above.
  EXPECT_EQ(MessageBoxBounds({100, 38}), TRect(30, 14, 70, 23));
}

TEST(MessageBox, WithoutAnApplicationItIsCancelled) {
  // No application is alive here, because the other tests keep theirs in local variables.
  EXPECT_EQ(MessageBox("x", mfError | mfOKButton), cmCancel);
}

}  // namespace
