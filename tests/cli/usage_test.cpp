// What --help prints: its list of picture types is made from the picture
// table and wrapped as the entries around it.
#include <gtest/gtest.h>

#include <string>

#include "cli/commands.h"

namespace {

// Searches the text CliUsage() returns for exact fragments, so a line break or an indent that
// moves fails the test just as a changed word does.
TEST(CliUsage, TheTypesEntryWrapsThePictureTablesWords) {
  const std::string usage = CliUsage();
  EXPECT_NE(usage.find("sequence (default 25)\n"), std::string::npos);
  // The fragment begins in the tail of one entry and ends in the first words of GRDEX_PRINTER, so
  // it also fixes the order of the entries and that nothing stands between them. Continuation
  // lines are indented 17 columns, where the text after each variable's name begins.
  EXPECT_NE(usage.find(
                "under that drive's root)\n"
                "  GRDEX_TYPES    the picture types a disk scan collects, separated by blanks or\n"
                "                 commas: GIF PCX BMP TGA (the default), JPG PNG TIF WEBP HEIF\n"
                "                 AVIF (these by the host file's extension: .jpg .jpeg .jpe\n"
                "                 .jfif, .png, .tif .tiff, .webp, .heic .heif, .avif)\n"
                "  GRDEX_FIELDS   the fields of new catalogues (Neue Datenbank, scan making one):\n"
                "                 classic (the default) the nine, extended the nine and after\n"
                "                 them HOSTPATH BYTES WIDTH HEIGHT BITS MODIFIED TAKEN CAMERA\n"
                "                 ORIENT PRINT; where HOSTPATH is set, the viewer, the editor and\n"
                "                 the copy take the file it names below the drive's root\n"
                "  GRDEX_PRINTER  the printer"),
            std::string::npos)
      << usage;
}

}  // namespace
