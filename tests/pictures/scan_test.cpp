// The directory search of a scan, the volume label and the start path, on
// drives the DOS layer maps to temporary host directories.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dos/paths.h"
#include "intake/intake_fixture.h"
#include "pictures/picturetypes.h"
#include "pictures/scan.h"
#include "tv/button.h"
#include "tv/checkboxes.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/history.h"
#include "tv/inputline.h"
#include "tv/label.h"

using namespace intake_test;

namespace {

// What one search delivered: the paths it found and the directories it announced. The tests
// compare both, since the directories show where the search went even when it found nothing there.
struct TScanResult {
  std::vector<std::string> found;
  std::vector<std::string> dirs;  // in the order their searches began
};

// Runs SearchPictures and notes each directory the callback reports, in calling order. Left at its
// default, an unfilled TPictureTypes gives the classic scan by DOS extension.
TScanResult Scan(const std::string& startPath, bool subdirs,
                 const TPictureTypes& types = TPictureTypes()) {
  TScanResult result;
  result.found = SearchPictures(
      startPath, subdirs, [&](const std::string& dir) { result.dirs.push_back(dir); }, types);
  return result;
}

using Paths = std::vector<std::string>;

}  // namespace

TEST_F(AppTest, SearchCollectsPicturesDepthFirstInPathOrder) {
  const std::string a = AddDrive('A');
  WriteHostFile(a + "/FOTO.GIF", "x");
  WriteHostFile(a + "/TEXT.DOC", "x");
  WriteHostFile(a + "/SUB/BILD.PCX", "x");

  TScanResult deep = Scan("A:\\", true);
  // FOTO.GIF in the root comes before the picture in SUB, and TEXT.DOC is missing. The flat search
  // below neither collects from SUB nor announces it.
  EXPECT_EQ(deep.found, (Paths{"A:\\FOTO.GIF", "A:\\SUB\\BILD.PCX"}));
  EXPECT_EQ(deep.dirs, (Paths{"A:\\", "A:\\SUB\\"}));

  TScanResult flat = Scan("A:\\", false);
  EXPECT_EQ(flat.found, (Paths{"A:\\FOTO.GIF"}));
  EXPECT_EQ(flat.dirs, (Paths{"A:\\"}));
}

// A name counts by its extension in whatever case the host has it: foto.gif is found as FOTO.GIF.
// FOTO.GIX and NOTIZ.TXT have other extensions, and the file called just GIF has none at all, so
// these stay out.
TEST_F(AppTest, SearchTakesNamesThatContainAPictureExtension) {
  const std::string a = AddDrive('A');
  // Host names as a desktop leaves them: lower case, hidden, read-only.
  for (const char* name : {"foto.gif", "FOTO.GIX", "FOTO.TGA", "BILD.BMP", "SCAN.PCX",
                           "GIF", "ALT.GIF.BAK", "NOTIZ.TXT"})
    WriteHostFile(a + "/" + name, "x");
  WriteHostFile(a + "/.geheim.gif", "x");
  WriteHostFile(a + "/NUR.BMP", "x");
  fs::permissions(a + "/NUR.BMP", fs::perms::owner_read | fs::perms::group_read);
  // A directory with a picture's name is searched, never collected.
  WriteHostFile(a + "/ALBUM.GIF/IN.PCX", "x");

  dos::TSearchRec hidden;
  // The DOS name of .geheim.gif is an alias, so the test asks the DOS layer for it instead of
  // spelling it out. faHidden adds hidden files to the ordinary ones, hence the test of Attr in
  // the loop; FindFirst has already filled the first entry, hence do-while.
  ASSERT_EQ(dos::FindFirst("A:\\*.GIF", dos::faHidden, hidden), 0);
  std::string hiddenName;
  do {
    if (hidden.Attr & dos::faHidden) hiddenName = hidden.Name;
  } while (dos::FindNext(hidden) == 0);
  ASSERT_FALSE(hiddenName.empty());

  // ALT.GIF.BAK is no short name: its alias ALJ4M0~1.BAK names no picture.
  Paths expected = {"A:\\ALBUM.GIF\\IN.PCX", "A:\\BILD.BMP", "A:\\FOTO.GIF", "A:\\FOTO.TGA",
                    "A:\\NUR.BMP", "A:\\SCAN.PCX", "A:\\" + hiddenName};
  // The alias may belong anywhere in the list, so the expected paths are sorted here. The search
  // result is compared as it comes, which also checks its order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Scan("A:\\", true).found, expected);
}

TEST_F(AppTest, SearchOfAPathThatCannotBeSearchedFindsNothing) {
  // Three ways to fail: a drive that is not mapped, a directory that does not exist, and a file
  // standing where the directory should be.
  for (const char* start : {"Q:\\", "C:\\FEHLT\\", "C:\\BILD.GIF\\"}) {
    SCOPED_TRACE(start);
    WriteFile("BILD.GIF", "x");
    TScanResult result = Scan(start, true);
    EXPECT_TRUE(result.found.empty());
    EXPECT_EQ(result.dirs, (Paths{start}));  // the progress line shows it all the same
  }
}

TEST_F(AppTest, StartPathJoinsDriveAndDirectory) {
  struct TCase { const char* drive; const char* dir; const char* path; };
  // A missing trailing backslash is added and a present one is not doubled. An empty directory
  // means the root, while BILDER without a leading backslash stays relative to the drive's current
  // directory, as C:BILDER\. Upper and lower case are kept.
  const TCase cases[] = {
      {"C", "\\", "C:\\"},          {"C", "", "C:\\"},
      {"C", "\\BILDER", "C:\\BILDER\\"}, {"C", "\\BILDER\\", "C:\\BILDER\\"},
      {"C", "BILDER", "C:BILDER\\"},  {"c", "\\bilder", "c:\\bilder\\"},
  };
  for (const TCase& c : cases) {
    ScanSettings settings;
    settings.Drive = c.drive;
    settings.StartDir = c.dir;
    EXPECT_EQ(ScanStartPath(settings), c.path) << c.drive << " " << c.dir;
  }
}

TEST_F(AppTest, StartDirectoryWithoutTrailingBackslashIsSearchedBelowIt) {
  WriteFile("BILDER/FOTO.GIF", "x");
  // Lies in the root, beside the start directory, and must not turn up: the search goes down from
  // BILDER only.
  WriteFile("ANDERS.GIF", "x");
  ScanSettings settings;
  settings.Drive = "C";
  settings.StartDir = "\\BILDER";
  TScanResult result = Scan(ScanStartPath(settings), true);
  EXPECT_EQ(result.dirs, (Paths{"C:\\BILDER\\"}));
  EXPECT_EQ(result.found, (Paths{"C:\\BILDER\\FOTO.GIF"}));
}

TEST_F(AppTest, VolumeLabelComesBackWhole) {
  struct TCase { const char* labelFile; const char* label; };
  const TCase cases[] = {{"URLAUB92001\n", "URLAUB92001"}, {"FOTOS\n", "FOTOS"}, {"", ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string a = AddDrive('A');
    // Clears a label file that an earlier round may have left. The last case writes none, so it
    // would otherwise see the label of the round before instead of an unlabelled disk.
    fs::remove(a + "/.volume-label");
    if (*c.labelFile) WriteHostFile(a + "/.volume-label", c.labelFile);
    EXPECT_EQ(GetVolumeLabel('A'), c.label);
    EXPECT_EQ(GetVolumeLabel('a'), c.label);
  }
  EXPECT_EQ(GetVolumeLabel('Q'), "");  // no such drive
  EXPECT_EQ(GetVolumeLabel('\0'), "");
}

TEST_F(AppTest, VolumeEntryIsNoPicture) {
  // The search of the root delivers the label too, here as URLAUB92.GIF.
  const std::string a = AddDrive('A');
  // Eleven characters split into URLAUB92 and GIF, so by its name alone the volume entry would
  // pass for a picture.
  WriteHostFile(a + "/.volume-label", "URLAUB92GIF\n");
  WriteHostFile(a + "/FOTO.GIF", "x");
  EXPECT_EQ(GetVolumeLabel('A'), "URLAUB92GIF");
  EXPECT_EQ(Scan("A:\\", true).found, (Paths{"A:\\FOTO.GIF"}));
}

TEST_F(AppTest, PathsBeyond255CharactersAreLeftOut) {
  // Directories of 8 characters: "C:\" and 9 per level, so level 28 is a
  // path of exactly 255 characters.
  std::string relative;
  std::vector<std::string> levels;
  // levels[i] is i + 1 directories deep, so its DOS path has 3 + 9 * (i + 1) characters: 246 for
  // levels[26], 255 for levels[27] and 264 for levels[28].
  for (int i = 0; i < 29; ++i) {
    relative += "ABCDEFG" + std::string(1, static_cast<char>('A' + i % 26)) + "/";
    levels.push_back(relative);
  }
  WriteFile(levels[26] + "LANG.GIF", "x");  // 246 + 8 = 254 characters
  WriteFile(levels[27] + "A.GIF", "x");     // 255 + 5: too long
  WriteFile(levels[28] + "TIEF.GIF", "x");  // in a directory of 264
  TScanResult result = Scan("C:\\", true);
  // An assertion, because the lines below index found[0].
  ASSERT_EQ(result.found.size(), 1u);
  EXPECT_EQ(result.found[0].size(), 254u);
  EXPECT_EQ(result.found[0].substr(246), "LANG.GIF");
  // The directories form a single chain, so the last one announced is the deepest. The one of 255
  // characters is still searched though its picture is too long; the one of 264 is never begun.
  EXPECT_EQ(result.dirs.back().size(), 255u);
}

TEST_F(AppTest, ScanDialogAsBuiltAtStart) {
  TScanDialog& d = *App().ScanDialog;
  EXPECT_EQ(d.GetBounds(), tv::TRect(10, 5, 70, 16));
  EXPECT_EQ(d.GetTitle(), "Dateiliste einlesen");
  const auto& kids = d.Children();
  // The children are addressed by index from here on, so a wrong count has to end the test. Index
  // 0 is the frame, and each label directly follows the control it belongs to, or that control's
  // history button.
  ASSERT_EQ(kids.size(), 10u);  // the frame and nine controls
  auto* drive = dynamic_cast<tv::TInputLine*>(kids[1]);
  auto* startDir = dynamic_cast<tv::TInputLine*>(kids[4]);
  auto* subdirs = dynamic_cast<tv::TCheckBoxes*>(kids[6]);
  auto* history = dynamic_cast<tv::THistory*>(kids[3]);
  // dynamic_cast gives null for a child of another type; this stops the test before the pointers
  // are used.
  ASSERT_TRUE(drive && startDir && subdirs && history);
  EXPECT_EQ(drive->GetBounds(), tv::TRect(29, 2, 32, 3));
  EXPECT_EQ(drive->maxLen, 1);
  EXPECT_EQ(startDir->GetBounds(), tv::TRect(29, 4, 55, 5));
  EXPECT_EQ(startDir->maxLen, 67);
  EXPECT_EQ(subdirs->GetBounds(), tv::TRect(29, 6, 34, 7));
  EXPECT_EQ(subdirs->strings, std::vector<std::string>{" "});
  EXPECT_EQ(history->GetBounds(), tv::TRect(33, 2, 36, 3));
  EXPECT_EQ(history->link, drive);
  EXPECT_EQ(history->historyId, 103);
  struct TLabelCase { int index; tv::TRect bounds; const char* text; tv::TView* link; };
  const TLabelCase labels[] = {
      {2, {4, 2, 28, 3}, "Einlesen von ~L~aufwerk", drive},
      {5, {4, 4, 28, 5}, "Einlesen ab ~V~erzeichnis", startDir},
      {7, {4, 6, 28, 7}, "auch ~U~nterverzeichnisse", subdirs},
  };
  for (const TLabelCase& c : labels) {
    auto* label = dynamic_cast<tv::TLabel*>(kids[c.index]);
    ASSERT_NE(label, nullptr) << c.text;
    EXPECT_EQ(label->GetBounds(), c.bounds);
    EXPECT_EQ(label->GetText(), c.text);
    EXPECT_EQ(label->link, c.link);
  }
  auto* ok = dynamic_cast<tv::TButton*>(kids[8]);
  auto* cancel = dynamic_cast<tv::TButton*>(kids[9]);
  ASSERT_TRUE(ok && cancel);
  EXPECT_EQ(ok->GetBounds(), tv::TRect(10, 8, 25, 10));
  // Title and command are joined into one string, so a failure shows both at once.
  EXPECT_EQ(ok->title + " " + std::to_string(ok->command), "~O~K " + std::to_string(tv::cmOK));
  EXPECT_NE(ok->flags & tv::bfDefault, 0);
  EXPECT_EQ(cancel->GetBounds(), tv::TRect(35, 8, 50, 10));
  EXPECT_EQ(cancel->title + " " + std::to_string(cancel->command),
            "~A~bbruch " + std::to_string(tv::cmCancel));
  EXPECT_EQ(d.Current(), drive);
  ScanSettings settings;
  // GetData fills the struct through a bare pointer. If the dialog's data were larger than
  // ScanSettings, it would write past the end, so the sizes must agree first.
  ASSERT_EQ(d.DataSize(), sizeof settings);
  d.GetData(&settings);
  EXPECT_EQ(settings.Drive.Str(), "C");
  EXPECT_EQ(settings.StartDir.Str(), "\\");
  EXPECT_EQ(settings.Subdirs, 1);
}

TEST_F(AppTest, AStickMountedInTheMediaSlotIsScannedAsDriveA) {
  // As the desktop mounts it under /media/$USER: the one directory there.
  MakeDir("media");
  WriteFile("media/karte/dcim/foto.gif", "x");
  // The star stands for the one directory below media, so the root of A: is media/karte. The label
  // comes from that directory's name, and karte does not appear in the paths found.
  AddDrive('A', HostPath("media") + "/*");
  EXPECT_EQ(GetVolumeLabel('A'), "KARTE");
  EXPECT_EQ(Scan("A:\\", true).found, (Paths{"A:\\DCIM\\FOTO.GIF"}));
}

TEST_F(AppTest, SearchTakesPhotosByTheirHostExtensionWhenAskedFor) {
  const std::string a = AddDrive('A');
  // Besides one or more files for each type there are near misses: foto.jpgx only begins like a
  // JPG, Album.jpg is a directory, and several names or their directories begin with a dot.
  const char* hosts[] = {"Sonnenuntergang.jpeg", "IMG_0001.JPG", "foto.jpgx", "Plan.png",
                         "Fax.TIFF", "klein.webp", "IMG_1234.heic", "bild.avif", "FOTO.GIF",
                         ".versteckt.png", "Album.jpg/innen.png", ".thumbnails/klein.png",
                         ".Trash-1000/files/weg.png", "._IMG_0001.JPG", ".hidden.gif"};
  for (const char* host : hosts) WriteHostFile(a + "/" + host, "x");
  // The DOS path of each host file, aliases included.
  auto dosPaths = [&](std::initializer_list<const char*> names) {
    Paths paths;
    for (const char* name : names) {
      std::string path;
      EXPECT_EQ(dos::DosPathOfHost(a + "/" + name, path), 0) << name;
      paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
  };
  struct TCase {
    const char* types;
    Paths found;
  } cases[] = {
      // The classic scan takes hidden files as ever; with photo types, names
      // beginning with "." are passed by, directories and files alike.
      {"", dosPaths({"FOTO.GIF", ".hidden.gif"})},
      {"jpg", dosPaths({"Sonnenuntergang.jpeg", "IMG_0001.JPG"})},
      {"png,tif", dosPaths({"Plan.png", "Fax.TIFF", "Album.jpg/innen.png"})},
      {"GIF PCX BMP TGA JPG PNG TIF WEBP HEIF AVIF",
       dosPaths({"Sonnenuntergang.jpeg", "IMG_0001.JPG", "Plan.png", "Fax.TIFF", "klein.webp",
                 "IMG_1234.heic", "bild.avif", "FOTO.GIF", "Album.jpg/innen.png"})},
  };
  // One type covers all its spellings: jpg takes .jpeg too, tif takes .TIFF and HEIF takes .heic.
  // The list may be separated by commas or blanks and written in either case; an empty one parses
  // as well and leaves the classic scan.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.types);
    TPictureTypes types;
    std::string unknown;
    ASSERT_TRUE(ParsePictureTypes(c.types, types, unknown));
    EXPECT_EQ(Scan("A:\\", true, types).found, c.found);
  }
  // An alias keeps three letters of the extension: the scan went by the host's.
  const std::string alias = dosPaths({"Sonnenuntergang.jpeg"})[0];
  // Going by the alias, a scan for jpg would see JPE here and miss the file.
  EXPECT_EQ(alias.substr(alias.size() - 4), ".JPE");
}
