// grafidex stats prints the very lines of the "Statistik" dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"

using namespace clitest;

namespace {

// Runs the stats command over small catalogues written by the fixture and compares its exit
// status, both output streams and exact text. The first test also opens the dialog on the virtual
// terminal and compares the two outputs, while the later ones pin down sums beyond 32 bits, the
// breakdown by type and an unreadable catalogue. Every expected figure follows from the rows
// written just above it, so changing a row means working out its group and the total again.
TEST_F(CliTest, StatsPrintsTheLinesTheDialogShows) {
  WriteCatalogue("K.DBF", {
      {{"A.GIF", "A:\\", "", "", "2048", "", "", "GIF89a", ""}},
      {{"B.GIF", "A:\\", "", "", "1000", "", "", "gif87a", ""}},
      {{"C.BMP", "A:\\", "", "", "40000", "", "", "Bitmap", ""}},
      {{"D.TGA", "A:\\", "", "", "12 34", "", "", "TARGA", ""}},
      {{"E.PCX", "A:\\", "", "", "999999", "", "", "PCX 5", ""}, true},
      {{"F.JPG", "A:\\", "", "", "5000", "", "", "", ""}},
  });
  const TCliRun run = Cli({"stats", "K.DBF"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");

  // The dialog on the virtual terminal, its eight lines read off the screen.
  std::vector<std::string> shown;
  // Keys are queued ahead of the call that consumes them, so this one must come before
  // LoadDatabase.
  Term().Key("Enter");  // the loader's notice
  App().LoadDatabase("C:\\K.DBF");
  // Queued between the two keys, so the screen is read while the dialog is still up and before the
  // next Enter closes it. Each line is 42 cells wide.
  Term().Checkpoint([&] {
    for (int row = 0; row < 8; ++row) shown.push_back(Text(19, 7 + row, 42));
  });
  Term().Key("Enter");
  App().ShowStatistics();
  std::string expected;
  for (const std::string& line : shown) expected += line + "\n";
  EXPECT_EQ(run.out, expected);
  // Kilobytes are byte sums divided by 1024 and cut off: 2048 + 1000 = 3048 bytes gives 2. The
  // total is cut from the byte sum as well, hence 46 although the rows add up to 45. Lower-case
  // gif87a still counts as GIF, TARGA goes to Sonstige, and the deleted PCX entry counts nowhere.
  // Reading "12 34" as 1234 would make Sonstige 6 kB.
  EXPECT_EQ(run.out,
            "     2 kB  GIF-Bilder      in    2 Dateien\n"
            "     0 kB  PCX-Bilder      in    0 Dateien\n"
            "    39 kB  BMP-Bilder      in    1 Dateien\n"
            "     0 kB  TGA-Bilder      in    0 Dateien\n"
            "     4 kB  Sonstige Bilder in    2 Dateien\n"
            "──────────────────────────────────────────\n"
            "    46 kB  Bilder gesamt   in    5 Dateien\n"
            "══════════════════════════════════════════\n");
}

TEST_F(CliTest, StatsOfAnExtendedCatalogueSumBytesBeyondFourGigabytes) {
  // BYTES counts where it is set, SIZE where it is not; the sums are 64-bit
  // and print whole.
  WriteExtendedCatalogue("EXT.DBF", {
      {{"V1.MP4", "A:\\", "", "", "", "", "", "", ""}, "DCIM/VID_1.mp4", "3000000000"},
      {{"V2.MP4", "A:\\", "", "", "", "", "", "", ""}, "DCIM/VID_2.mp4", "3000000000"},
      {{"PXL.JPG", "A:\\", "", "", "2048", "", "", "JPEG", ""}, "DCIM/PXL_20260612_183012345.jpg", "4096"},
      {{"ALT.GIF", "A:\\", "", "", "5120", "", "", "GIF89a", ""}, ""},
      {{"RIESE.BMP", "A:\\", "", "", "", "", "", "Bitmap", ""}, "Scans/riese.bmp", "4294967296"},
  });
  const TCliRun run = Cli({"stats", "EXT.DBF"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Sonstige is 2 * 3000000000 + 4096 = 6000004096 bytes, or 5859379 kB; taking the JPEG's SIZE of
  // 2048 instead would give 5859377. The BMP's 4294967296 bytes are 2^32, which a 32-bit sum would
  // wrap to 0. Figures wider than the column push the line out instead of being cut.
  EXPECT_EQ(run.out,
            "     5 kB  GIF-Bilder      in    1 Dateien\n"
            "     0 kB  PCX-Bilder      in    0 Dateien\n"
            "4194304 kB  BMP-Bilder      in    1 Dateien\n"
            "     0 kB  TGA-Bilder      in    0 Dateien\n"
            "5859379 kB  Sonstige Bilder in    3 Dateien\n"
            "──────────────────────────────────────────\n"
            "10053688 kB  Bilder gesamt   in    5 Dateien\n"
            "══════════════════════════════════════════\n");
}

TEST_F(CliTest, StatsTypesAddsALinePerTypeAsStored) {
  // GIF87a and GIF89a apart, every photo type its own; BYTES where set, else
  // SIZE, summed in 64 bits; deleted entries left out.
  WriteExtendedCatalogue("EXT.DBF", {
      {{"A.GIF", "A:\\", "", "", "2048", "", "", "GIF89a", ""}, ""},
      {{"B.GIF", "A:\\", "", "", "1000", "", "", "GIF87a", ""}, ""},
      {{"C.GIF", "A:\\", "", "", "10", "", "", "GIF89a", ""}, "c.gif", "3000"},
      {{"V1.MP4", "A:\\", "", "", "", "", "", "HEIF", ""}, "DCIM/v1.heic", "3000000000"},
      {{"V2.MP4", "A:\\", "", "", "", "", "", "HEIF", ""}, "DCIM/v2.heic", "3000000000"},
      {{"P.JPG", "A:\\", "", "", "", "", "", "JPEG", ""}, "DCIM/p.jpg", "4096"},
      {{"W.JPG", "A:\\", "", "", "", "", "", "JPEG", ""}, "DCIM/w.jpg", "4096", "", "", "", "", "", true},
      {{"X.DAT", "A:\\", "", "", "77", "", "", "", ""}, ""},
  });
  const TCliRun plain = Cli({"stats", "EXT.DBF"});
  const TCliRun run = Cli({"stats", "--types", "EXT.DBF"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The type lines follow the unchanged plain output, sorted, with the empty type first. GIF89a is
  // 2048 + 3000 = 5048, since C.GIF's BYTES overrides its SIZE of 10.
  EXPECT_EQ(run.out, plain.out +
                         "(ohne Typ)      1 Dateien               77 Bytes\n"
                         "GIF87a          1 Dateien             1000 Bytes\n"
                         "GIF89a          2 Dateien             5048 Bytes\n"
                         "HEIF            2 Dateien       6000000000 Bytes\n"
                         "JPEG            1 Dateien             4096 Bytes\n");
}

TEST_F(CliTest, StatsOfACatalogueThatCannotBeReadIsAnError) {
  const TCliRun run = Cli({"stats", "NOPE.DBF"});
  // A failure gives status 2 and leaves standard output empty, so no partial table is printed.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "grafidex stats: cannot open NOPE.DBF: no such file\n");
}

}  // namespace
