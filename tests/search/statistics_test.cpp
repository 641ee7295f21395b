// "Statistik": the dialog over the open catalogue.
#include <string>
#include <vector>

#include "search_fixture.h"
#include "tv/button.h"
#include "tv/group.h"

namespace searchtest {
namespace {

// The dialog stands at (13,4) on the desktop, which starts on line 1; its
// texts from (6,2) in it.
constexpr int kTextX = 13 + 6, kTextY = 1 + 4 + 2;

std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

class StatisticsTest : public SearchTest {
 protected:
  // Datenbank, "Statistik": the dialog's rows as shown, from its top line.
  std::vector<std::string> ShowStatistics(int width = 42) {
    std::vector<std::string> rows;
    Term().Key("Alt-B").Key("t").Checkpoint([&] {
      rows.push_back(Text(13, 1 + 4, 54));
      for (int y = 0; y < 8; ++y) rows.push_back(Text(kTextX, kTextY + y, width));
      auto* dialog = dynamic_cast<tv::TGroup*>(App().TopView());
      auto* button = dialog ? dynamic_cast<tv::TButton*>(dialog->current) : nullptr;
      focused = button ? button->title : "";
    });
    Term().Key("Enter");
    RunToMainLoop();
    ExpectNotOnScreen("Statistik");
    return rows;
  }
  std::string focused;
};

TEST_F(StatisticsTest, ShowsTheClassesOfTheLiveEntries) {
  const std::vector<TEntry> entries = {
      {"A.GIF", "GIF89a", "2048"}, {"B.GIF", "gif87a", "1000"}, {"C.BMP", "Bitmap", "5000"},
      {"D.PCX", "PCX 5", "3000", "", true}, {"E.TGA", "TGA", "12 34"}, {"F.TGA", "TARGA", ""},
      {"G.JPG", "JPG", "1024"}};
  OpenWith(entries);
  const std::vector<std::string> rows = ShowStatistics();
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_NE(rows[0].find(" Statistik "), std::string::npos) << rows[0];
  EXPECT_EQ(rows[1], "     2 kB  GIF-Bilder      in    2 Dateien");
  EXPECT_EQ(rows[2], "     0 kB  PCX-Bilder      in    0 Dateien");
  EXPECT_EQ(rows[3], "     4 kB  BMP-Bilder      in    1 Dateien");
  EXPECT_EQ(rows[4], "     0 kB  TGA-Bilder      in    1 Dateien");
  EXPECT_EQ(rows[5], "     1 kB  Sonstige Bilder in    2 Dateien");
  EXPECT_EQ(rows[6], Repeat("─", 42));
  EXPECT_EQ(rows[7], "     8 kB  Bilder gesamt   in    6 Dateien");
  EXPECT_EQ(rows[8], Repeat("═", 42));
  EXPECT_EQ(focused, "~O~K");
  // Nothing changed in the file.
  EXPECT_EQ(ReadFile("KAT.DBF"), EntriesImage(entries));
}

// Eleven PCX files of 99,999,999 bytes: 1,074,218 kB, one character more
// than its field, shown in full.
TEST_F(StatisticsTest, AWideNumberIsShownInFull) {
  OpenWith(std::vector<TEntry>(11, {"BIG.PCX", "PCX 5", "99999999"}));
  const std::vector<std::string> rows = ShowStatistics(44);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[2], "1074218 kB  PCX-Bilder      in   11 Dateien ");
  EXPECT_EQ(rows[7], "1074218 kB  Bilder gesamt   in   11 Dateien ");
  EXPECT_EQ(rows[1], "     0 kB  GIF-Bilder      in    0 Dateien  ");
}

}  // namespace
}  // namespace searchtest
