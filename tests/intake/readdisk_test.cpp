// F9 on the virtual terminal: the scan dialog, the found-files dialog, the
// record dialog per file, and what reaches the table file, read back with
// Debian's dbfread.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "dos/paths.h"
#include "entry/entryline.h"
#include "intake/intake_fixture.h"
#include "pictures/picturetypes.h"
#include "pictures/scan.h"
#include "tv/collection.h"
#include "tv/statictext.h"

using namespace intake_test;

namespace {

using Paths = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

// One fixture and the values its record must hold. The numbers are text because the proposals and
// the table rows are compared as strings.
struct TPicture {
  const char* fixture;
  const char* name;  // on the disk
  const char* size;
  const char* res;
  const char* colors;
  const char* type;
};

// Header values as the fixtures' own tests know them (netpbm and ImageMagick
// wrote the pictures, identify confirmed the sizes).
const TPicture kDisk[] = {
    {"B4.BMP", "BLUMEN.BMP", "358", "25x15", "16", "Bitmap"},
    {"G89_256.GIF", "FOTO.GIF", "1191", "19x17", "256", "GIF89a"},
    {"P8X1.PCX", "HAUS.PCX", "1414", "23x18", "256", "PCX 5"},
    {"T8.TGA", "MEER.TGA", "1063", "26x10", "256", "TGA"},
    {"G87_2.GIF", "SUB/STRAND.GIF", "198", "40x24", "2", "GIF87a"},
};

class ReadDiskTest : public AppTest {
 protected:
  // Drive A: with the five pictures and a text file, labelled URLAUB92001,
  // and an empty catalogue open.
  void SetUp() override {
    disk = AddDrive('A');
    for (const TPicture& p : kDisk) CopyPicture(disk, p.fixture, p.name);
    WriteHostFile(disk + "/TEXT.DOC", std::string(200, 'x'));
    WriteHostFile(disk + "/.volume-label", "URLAUB92001\n");
    OpenEmptyCatalogue(App());
  }

  // F9, drive A, OK: the found-files dialog opens.
  void ScanDriveA() { Term().Key("F9").Type("A").Key("Enter"); }

  std::string Status() { return App().StatusText->GetText(); }

  // Closes the catalogue before dbfread reads the file, so the checks of the list and the status
  // line come first in the tests.
  Rows TableRows() {
    App().CloseDatabase();
    return LiveRecordsByDbfread(HostPath("BILDER.DBF"));
  }

  std::string disk;
};

}  // namespace

// The keys and checkpoints are queued first and played back when Run starts; that is why the
// lambdas fill locals which are compared only after Run has returned.
TEST_F(ReadDiskTest, TakingAllOverStoresEveryPictureAsItsHeaderSays) {
  Paths listed;
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> proposals;
  ScanDriveA();
  Term().Checkpoint([&] {
    listed = FoundPaths(App());
    ExpectOnScreen("Gefundene Dateien");
    ExpectOnScreen("A:\\SUB\\STRAND.GIF");
    ExpectNotOnScreen("Meldung");  // the progress window is gone
  });
  Term().Key("Alt-A");
  // One round for each picture in kDisk. The checkpoint stands before Enter, because Enter
  // confirms the proposal and brings up the next one.
  for (int i = 0; i < 5; ++i) {
    Term().Checkpoint([&] {
      titles.push_back(App().RecordDialog->GetTitle());
      proposals.push_back(Values(Proposed(App())));
    });
    Term().Key("Enter");
  }
  EXPECT_EQ(Run(), TRunEnd::MainLoop);  // the found-files dialog closed by itself

  // kDisk is written in this sorted order. The expected rows below rely on it, since records are
  // stored in the order of the found list.
  EXPECT_EQ(listed, (Paths{"A:\\BLUMEN.BMP", "A:\\FOTO.GIF", "A:\\HAUS.PCX", "A:\\MEER.TGA",
                           "A:\\SUB\\STRAND.GIF"}));
  EXPECT_EQ(titles, std::vector<std::string>(5, "Neuer Datensatz"));
  ASSERT_EQ(proposals.size(), 5u);
  // A proposal has SIZE third, before VOLUME and BOX; a table row has it fifth, behind them.
  // Indexes into the one do not fit the other.
  EXPECT_EQ(proposals[4], (std::vector<std::string>{"STRAND.GIF", "A:\\SUB\\", "198", "URLAUB92001",
                                                    "", "40x24", "2", "GIF87a", ""}));
  EXPECT_EQ(App().EntryList->Count(), 5);
  EXPECT_EQ(App().EntryListBox->range, 5);
  EXPECT_EQ(Status(), "5 Dateien in der Datenbank.");
  EXPECT_EQ(App().EntryList->At(0), MakeEntryLine("BLUMEN.BMP", 1));

  // The table, by an independent reader: field order NAME DIR VOLUME BOX
  // SIZE RES COLORS TYPE REMARK, records in the order they were taken.
  Rows expected;
  // The directory is split off the host name: "SUB/STRAND.GIF" gives NAME "STRAND.GIF" and DIR
  // "A:\SUB\", and names without "SUB/" lie in the root.
  for (const TPicture& p : kDisk) {
    std::string name = p.name, dir = "A:\\";
    if (name.rfind("SUB/", 0) == 0) {
      name = name.substr(4);
      dir = "A:\\SUB\\";
    }
    expected.push_back({name, dir, "URLAUB92001", "", p.size, p.res, p.colors, p.type, ""});
  }
  EXPECT_EQ(TableRows(), expected);
}

TEST_F(ReadDiskTest, CancellingTheThirdKeepsItAndTheRestListed) {
  Paths left;
  ScanDriveA();
  // Two Enters store BLUMEN.BMP and FOTO.GIF. Esc at HAUS.PCX ends the take-over and leads back to
  // the found list, which the second Esc below closes.
  Term().Key("Alt-A").Key("Enter").Key("Enter").Key("Esc");
  Term().Checkpoint([&] { left = FoundPaths(App()); }).Key("Esc");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(left, (Paths{"A:\\HAUS.PCX", "A:\\MEER.TGA", "A:\\SUB\\STRAND.GIF"}));
  EXPECT_EQ(App().EntryList->Count(), 2);
  EXPECT_EQ(Status(), "2 Dateien in der Datenbank.");
  EXPECT_EQ(TableRows().size(), 2u);
}

// What is confirmed in one dialog is proposed in the next; what is typed into a cancelled dialog
// is lost. So box 12 survives the 99 typed in between, and DISK2 replaces the label of the disk
// from the third file on.
TEST_F(ReadDiskTest, BoxRemarkAndVolumeCarryToTheNextFile) {
  std::vector<std::vector<std::string>> proposals;
  auto note = [&] { proposals.push_back(Values(Proposed(App()))); };
  ScanDriveA();
  Term().Key("Alt-A");
  // First file: box 12 and remark Urlaub typed.
  Term().Key("Alt-B").Type("12").Key("Alt-M").Type("Urlaub").Key("Enter");
  // Second: the volume changed.
  Term().Checkpoint(note).Key("Alt-D").Type("DISK2").Key("Enter");
  // Third: cancelled after another box was typed, which is not carried.
  Term().Checkpoint(note).Key("Alt-B").Type("99").Key("Esc");
  // Going on with the third.
  Term().Key("Alt-A").Checkpoint(note).Key("Esc").Key("Esc");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  ASSERT_EQ(proposals.size(), 3u);
  auto carried = [](const std::vector<std::string>& v) {
    // Indexes of a proposal. In the table rows below the same three fields are 2, 3 and 8, because
    // SIZE stands elsewhere there.
    return std::vector<std::string>{v[3], v[4], v[8]};  // VOLUME, BOX, REMARK
  };
  EXPECT_EQ(carried(proposals[0]), (std::vector<std::string>{"URLAUB92001", "12", "Urlaub"}));
  EXPECT_EQ(carried(proposals[1]), (std::vector<std::string>{"DISK2", "12", "Urlaub"}));
  EXPECT_EQ(carried(proposals[2]), (std::vector<std::string>{"DISK2", "12", "Urlaub"}));
  const Rows rows = TableRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][2] + "/" + rows[0][3] + "/" + rows[0][8], "URLAUB92001/12/Urlaub");
  EXPECT_EQ(rows[1][2] + "/" + rows[1][3] + "/" + rows[1][8], "DISK2/12/Urlaub");
}

TEST_F(ReadDiskTest, NothingFoundSaysSoAndChangesNothing) {
  std::string message;
  // C:\BILDER holds no picture.
  WriteFile("BILDER/TEXT.DOC", "x");
  // Typing right after Tab replaces the preset "\", so the field holds "\BILDER" and not
  // "\\BILDER".
  Term().Key("F9").Type("C").Key("Tab").Type("\\BILDER").Key("Enter");
  // With nothing found no found-files dialog follows, so the one Enter for the message box is
  // enough to get back to the main loop.
  Term().Checkpoint([&] { message = MessageBoxText(); }).Key("Enter");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(message, "Keine Grafikdateien gefunden !");
  EXPECT_EQ(App().EntryList->Count(), 0);
  EXPECT_EQ(Status(), "0 Dateien in der Datenbank.");
}

TEST_F(ReadDiskTest, TheSecondScanStartsWithTheFirstScansSettings) {
  // Reads the dialog's fields while it is open and joins them as drive, directory and check box:
  // "C|\|1" is drive C, the root, with sub-directories.
  auto settingsNow = [&] {
    ScanSettings s;
    App().ScanDialog->GetData(&s);
    return s.Drive.Str() + "|" + s.StartDir.Str() + "|" + std::to_string(s.Subdirs);
  };
  std::string first, second;
  // Drive A, directory \SUB, the box cleared: one picture, taken over.
  Term().Key("F9").Checkpoint([&] { first = settingsNow(); });
  // Space turns the check box from 1 to 0. STRAND.GIF lies directly in \SUB, so it is found
  // without sub-directories.
  Term().Type("A").Key("Tab").Type("\\SUB").Key("Tab").Key("Space").Key("Enter");
  // Alt-B takes over the one listed file. The list is then empty and its dialog closes by itself;
  // otherwise the next F9 would not reach the application.
  Term().Key("Alt-B").Key("Enter");
  Term().Key("F9").Checkpoint([&] { second = settingsNow(); }).Key("Esc");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(first, "C|\\|1");
  EXPECT_EQ(second, "A|\\SUB|0");
  EXPECT_EQ(App().EntryList->Count(), 1);
}

TEST_F(ReadDiskTest, LowerCaseDriveAndDirectoryGiveUpperCaseFields) {
  // 200 letters G are no GIF header, so the file is found by its name alone.
  WriteFile("bilder/foto.gif", std::string(200, 'G'));
  Paths listed;
  std::vector<std::string> proposal;
  Term().Key("F9").Type("c").Key("Tab").Type("\\bilder").Key("Enter");
  Term().Checkpoint([&] { listed = FoundPaths(App()); }).Key("Alt-B");
  Term().Checkpoint([&] { proposal = Values(Proposed(App())); }).Key("Esc").Key("Esc");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  // The list keeps drive and directory as typed and has just the file name in upper case; the
  // proposal below has all of it in upper case.
  EXPECT_EQ(listed, (Paths{"c:\\bilder\\FOTO.GIF"}));
  ASSERT_EQ(proposal.size(), 9u);
  EXPECT_EQ(proposal[0], "FOTO.GIF");
  EXPECT_EQ(proposal[1], "C:\\BILDER\\");
  EXPECT_EQ(proposal[2], "200");
}

TEST_F(ReadDiskTest, CancelledScanDialogLeavesTheCatalogueAlone) {
  // The drive is already typed when Esc comes, so a scan that ran in spite of it would find the
  // pictures on A:.
  Term().Key("F9").Type("A").Key("Esc");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(App().EntryList->Count(), 0);
  EXPECT_EQ(Status(), "0 Dateien in der Datenbank.");
  EXPECT_TRUE(TableRows().empty());
}

// Built on AppTest, because the set-up of ReadDiskTest would open a catalogue.
TEST_F(AppTest, ReadDiskWithoutCatalogueRefusesBeforeTheScanDialog) {
  std::string message;
  // Starts as true, so the check below also fails if the checkpoint is not reached.
  bool scanDialogShown = true;
  Term().Checkpoint([&] {
    message = MessageBoxText();
    // A dialog has an owner only while it is inserted in a view; the object itself exists all the
    // time.
    scanDialogShown = App().ScanDialog->owner != nullptr;
  });
  Term().Key("Enter");
  App().ReadDisk();
  EXPECT_EQ(message, "Es ist keine Datenbank geöffnet. Bitte öffnen Sie erst eine Datenbank (F3) !");
  EXPECT_FALSE(scanDialogShown);
  EXPECT_EQ(App().StatusText->GetText(), "Keine Datenbank geladen.");
}

TEST_F(ReadDiskTest, WithPhotoTypesTheirFilesAreFoundAndTakenOverByTheirHeaders) {
  struct TPhoto {
    const char* fixture;
    const char* host;  // on the disk, in the sub-directory
    const char* res;
    const char* colors;
    const char* type;
  };
  // The host names are long or in lower case, so NAME is not listed here but worked out below.
  // notizen.jpeg has no readable header and is still taken over, with 0x0 and an empty type.
  const TPhoto photos[] = {
      {"photos/exif30k.JPG", "Sonnenuntergang am Meer.jpg", "23x17", "0", "JPEG"},
      {"photos/palette8.png", "plan.png", "23x17", "256", "PNG"},
      {"photos/photo.heic", "IMG_1234.HEIC", "23x17", "0", "HEIF"},
      {"photos/notes.jpg", "notizen.jpeg", "0x0", "0", ""},  // only its name says JPEG
  };
  for (const TPhoto& p : photos) CopyPicture(disk, p.fixture, std::string("SUB/") + p.host);
  WriteHostFile(disk + "/SUB/ohne.webp", std::string(300, 'w'));  // WEBP is not asked for
  std::string types;
  // Sets the application's types before the scan starts. Without webp in the list, ohne.webp must
  // be missing from the found files.
  ASSERT_TRUE(ParsePictureTypes("gif pcx bmp tga jpg png heif", App().PictureTypes, types));

  Paths listed;
  ScanDriveA();
  Term().Checkpoint([&] { listed = FoundPaths(App()); }).Key("Alt-A");
  // Nine Enters, five for kDisk and four for the photos. One too few would leave a record dialog
  // open.
  for (size_t i = 0; i < std::size(kDisk) + std::size(photos); ++i) Term().Key("Enter");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);

  Paths expectedPaths;
  for (const TPicture& p : kDisk) {
    std::string name = p.name;
    expectedPaths.push_back("A:\\" + (name.rfind("SUB/", 0) == 0 ? "SUB\\" + name.substr(4) : name));
  }
  Rows photoRows;
  for (const TPhoto& p : photos) {
    std::string dosPath;
    // Asks the DOS layer for the short name instead of writing it down, so the test does not
    // depend on how long names are shortened.
    ASSERT_EQ(dos::DosPathOfHost(disk + "/SUB/" + p.host, dosPath), 0);
    const std::string name = dosPath.substr(dosPath.rfind('\\') + 1);
    expectedPaths.push_back("A:\\SUB\\" + name);
    const auto size = std::to_string(fs::file_size(PictureFixture(p.fixture)));
    photoRows.push_back({name, "A:\\SUB\\", "URLAUB92001", "", size, p.res, p.colors, p.type, ""});
  }
  // The found list is sorted by path, which mixes the photos in \SUB with STRAND.GIF, so the
  // expected paths need the same order.
  std::sort(expectedPaths.begin(), expectedPaths.end());
  EXPECT_EQ(listed, expectedPaths);
  Rows stored;
  // Picks the photo rows by NAME; the kDisk rows are compared in a test of their own.
  for (const auto& row : TableRows())
    for (const auto& expected : photoRows)
      if (row[0] == expected[0]) stored.push_back(row);
  // The table follows the sorted DOS names and photoRows the order of photos, so both are sorted
  // before the comparison.
  std::sort(photoRows.begin(), photoRows.end());
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, photoRows);
}
