// The entry proposed for a found picture, and the found-files dialog: its
// layout and its two take-over commands (here with a stand-in for the
// application's take-over that records what it was asked).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dos/dospath.h"
#include "entry/entryline.h"
#include "intake/found.h"
#include "intake/intake_fixture.h"
#include "pictures/scannedfile.h"
#include "tv/button.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/listbox.h"
#include "tv/scrollbar.h"
#include "workspace/commands.h"

using namespace intake_test;

namespace {

using Paths = std::vector<std::string>;

PictureInfo Info(const char* type, uint64_t size, uint32_t width, uint32_t height, int32_t colors) {
  PictureInfo info;
  info.Type = type;
  info.Size = size;
  info.Width = width;
  info.Height = height;
  info.Colors = colors;
  return info;
}

}  // namespace

TEST(ScannedRecord, FillsTheNineFieldsFromPathHeaderAndCarriedValues) {
  struct TCase {
    std::string path;
    PictureInfo info;
    std::vector<std::string> expected;  // dialog order
  };
  PictureInfo rejected = Info("", 100, 0, 0, 0);
  rejected.Remark = "Ungültige Datei"_cp;
  const std::string longDir = "A:\\" + std::string(70, 'D') + "\\";
  const std::string twoDirs = "A:\\" + std::string(40, 'D') + "\\" + std::string(30, 'E') + "\\";
  const TCase cases[] = {
      {"a:\\urlaub\\foto.gif", Info("GIF89a", 1191, 640, 480, 256),
       {"FOTO.GIF", "A:\\URLAUB\\", "1191", "URLAUB92001", "12", "640x480", "256", "GIF89a",
        "Strand"}},
      {"C:BILDER\\SCAN.PCX", Info("PCX 5", 99999999, 65535, 65056, 32768),
       {"SCAN.PCX", "C:BILDER\\", "99999999", "URLAUB92001", "12", "", "32768", "PCX 5",
        "Strand"}},
      // A figure too long for its field is left empty, never cut into a
      // wrong one ("65535x650", "16000x200", "12000000").
      {"A:\\SCAN2.PCX", Info("PCX 5", 12, 9999, 9999, 0),
       {"SCAN2.PCX", "A:\\", "12", "URLAUB92001", "12", "9999x9999", "0", "PCX 5", "Strand"}},
      {"A:\\PANORAMA.JPG", Info("JPEG", 100000000, 16000, 2000, 0),
       {"PANORAMA.JPG", "A:\\", "", "URLAUB92001", "12", "", "0", "JPEG", "Strand"}},
      {"A:\\STREIFEN.PNG", Info("PNG", 120, 70000, 1, 2),
       {"STREIFEN.PNG", "A:\\", "120", "URLAUB92001", "12", "70000x1", "2", "PNG", "Strand"}},
      {"A:\\RIESIG.TIF", Info("TIFF", 5'000'000'000ULL, 4294967295u, 1, 0),
       {"RIESIG.TIF", "A:\\", "", "URLAUB92001", "12", "", "0", "TIFF", "Strand"}},
      // A rejected file is proposed with the carried remark, not the analysis's.
      {"A:\\KURZ.GIF", rejected,
       {"KURZ.GIF", "A:\\", "100", "URLAUB92001", "12", "0x0", "0", "", "Strand"}},
      // Longer names are cut to their field; a directory too long for DIR
      // keeps its longest prefix of whole directories (a classic take-over
      // leaves such a file out: ScannedFileLeftOut).
      {longDir + "LANGERNAME.TGA", Info("TGA", 5, 1, 2, 0),
       {"LANGERNAME.T", "A:\\", "5", "URLAUB92001", "12", "1x2", "0", "TGA", "Strand"}},
      {twoDirs + "TIEF.TGA", Info("TGA", 5, 1, 2, 0),
       {"TIEF.TGA", twoDirs.substr(0, 44), "5", "URLAUB92001", "12", "1x2", "0", "TGA",
        "Strand"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Values(MakeScannedRecord(c.path, c.info, "URLAUB92001", "12", "Strand")), c.expected);
  }
}

TEST_F(AppTest, FoundFilesDialogListsThePathsAndOffersThreeButtons) {
  App();
  tv::TStringCollection found(20, 10);
  for (const char* path : {"A:\\B.GIF", "A:\\A.GIF"}) found.Insert(path);
  TFoundFilesDialog dialog(found, "URLAUB92001", [](auto&&...) { return false; });
  EXPECT_EQ(dialog.GetBounds(), tv::TRect(3, 2, 77, 21));
  EXPECT_EQ(dialog.GetTitle(), "Gefundene Dateien");
  const auto& kids = dialog.Children();
  ASSERT_EQ(kids.size(), 6u);  // the frame, then the five controls
  auto* bar = dynamic_cast<tv::TScrollBar*>(kids[1]);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetBounds(), tv::TRect(70, 2, 71, 15));
  ASSERT_EQ(kids[2], dialog.FoundListBox);
  EXPECT_EQ(dialog.FoundListBox->GetBounds(), tv::TRect(4, 2, 70, 15));
  EXPECT_EQ(dialog.FoundListBox->numCols, 1);
  EXPECT_EQ(dialog.FoundListBox->vScrollBar, bar);
  EXPECT_EQ(dialog.FoundListBox->List(), &found);
  EXPECT_EQ(dialog.Current(), dialog.FoundListBox);
  struct TButtonCase { tv::TRect bounds; const char* title; uint16_t command; bool isDefault; };
  const TButtonCase buttons[] = {
      {{3, 16, 23, 18}, "Ü~b~ernehmen", cmTakeOver, true},
      {{27, 16, 47, 18}, "~A~lles übernehmen", cmTakeOverAll, false},
      {{52, 16, 72, 18}, "Abbruc~h~", tv::cmCancel, false},
  };
  for (int i = 0; i < 3; ++i) {
    auto* button = dynamic_cast<tv::TButton*>(kids[3 + i]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetBounds(), buttons[i].bounds);
    EXPECT_EQ(dos::Utf8FromCp437(button->title), buttons[i].title);
    EXPECT_EQ(button->command, buttons[i].command);
    EXPECT_EQ((button->flags & tv::bfDefault) != 0, buttons[i].isDefault);
  }
  EXPECT_EQ(dialog.ScanVolume, "URLAUB92001");
  EXPECT_EQ(dialog.ScanBox, "");
  EXPECT_EQ(dialog.ScanRemark, "");
}

namespace {

// A take-over that stores whatever it is asked for, except the paths it is
// told to refuse, and carries a box number of its own on.
struct TFakeTakeOver {
  Paths asked;
  Paths refuse;
  bool operator()(const std::string& path, std::string& volume, std::string& box,
                  std::string& remark) {
    asked.push_back(path + " " + volume + "/" + box);
    if (std::find(refuse.begin(), refuse.end(), path) != refuse.end()) return false;
    box = std::to_string(asked.size());
    return true;
  }
};

}  // namespace

class FoundDialogTest : public AppTest {
 protected:
  void SetUp() override {
    App();
    for (const char* path : {"A:\\1.GIF", "A:\\2.GIF", "A:\\3.GIF"}) found.Insert(path);
  }

  // Runs the dialog on the script; the take-over goes through fake.
  void RunDialog() {
    RunFoundFilesDialog(
        [this](auto& path, auto& v, auto& b, auto& r) { return fake(path, v, b, r); }, found,
        "VOL");
  }
  TFoundFilesDialog* Dialog() { return FoundDialog(App()); }

  tv::TStringCollection found{20, 10};
  TFakeTakeOver fake;
};

TEST_F(FoundDialogTest, TakingOverTheFocusedPathKeepsTheFocusInPlace) {
  Paths afterMiddle, afterLast;
  int focusAfterMiddle = -1, focusAfterLast = -1;
  Term().Key("Down").Key("Alt-B").Checkpoint([&] {
    afterMiddle = FoundPaths(App());
    focusAfterMiddle = Dialog()->FoundListBox->focused;
  });
  Term().Key("Alt-B").Checkpoint([&] {
    afterLast = FoundPaths(App());
    focusAfterLast = Dialog()->FoundListBox->focused;
  });
  Term().Key("Esc");
  RunDialog();
  EXPECT_EQ(afterMiddle, (Paths{"A:\\1.GIF", "A:\\3.GIF"}));
  EXPECT_EQ(focusAfterMiddle, 1);  // what was the third
  EXPECT_EQ(afterLast, (Paths{"A:\\1.GIF"}));
  EXPECT_EQ(focusAfterLast, 0);  // the new last line
  EXPECT_EQ(fake.asked, (Paths{"A:\\2.GIF VOL/", "A:\\3.GIF VOL/1"}));
}

TEST_F(FoundDialogTest, TakingAllOverRunsInListOrderAndClosesWhenTheListIsEmpty) {
  Term().Key("Alt-A");
  RunDialog();  // no Esc in the script: the dialog closed by itself
  EXPECT_EQ(fake.asked, (Paths{"A:\\1.GIF VOL/", "A:\\2.GIF VOL/1", "A:\\3.GIF VOL/2"}));
  EXPECT_EQ(found.Count(), 0);
  EXPECT_EQ(App().TopView(), &App());
}

TEST_F(FoundDialogTest, TakingAllOverStopsAtAPathNotTaken) {
  fake.refuse = {"A:\\2.GIF"};
  Paths left;
  Term().Key("Alt-A").Checkpoint([&] { left = FoundPaths(App()); });
  // Going on with the refused path first; the single take-over empties the
  // list as well.
  Term().Key("Alt-A").Checkpoint([&] { fake.refuse.clear(); }).Key("Alt-B").Key("Alt-B");
  RunDialog();
  EXPECT_EQ(left, (Paths{"A:\\2.GIF", "A:\\3.GIF"}));
  EXPECT_EQ(fake.asked,
            (Paths{"A:\\1.GIF VOL/", "A:\\2.GIF VOL/1", "A:\\2.GIF VOL/1", "A:\\2.GIF VOL/1",
                   "A:\\3.GIF VOL/4"}));
  EXPECT_EQ(found.Count(), 0);
}

// A path the application leaves out goes off the list without a take-over,
// by itself as in a take-over of all, which then goes on with the next.
TEST_F(FoundDialogTest, APathLeftOutLeavesTheListWithoutATakeOver) {
  Paths afterOne;
  Term().Key("Down").Key("Alt-B").Checkpoint([&] { afterOne = FoundPaths(App()); }).Key("Alt-A");
  RunFoundFilesDialog(
      [this](auto& path, auto& v, auto& b, auto& r) { return fake(path, v, b, r); }, found, "VOL",
      [](const std::string& path) { return path != "A:\\1.GIF"; });
  EXPECT_EQ(afterOne, (Paths{"A:\\1.GIF", "A:\\3.GIF"}));
  EXPECT_EQ(fake.asked, (Paths{"A:\\1.GIF VOL/"}));
  EXPECT_EQ(found.Count(), 0);
  EXPECT_EQ(App().TopView(), &App());
}

// Many files taken over in one run, through the application: records in the
// order of the found list, entry lines sorted by name with those record
// numbers, and the found list worked off from its front.
TEST_F(AppTest, TakingManyFilesOverKeepsTheOrderOfTableAndEntryList) {
  OpenEmptyCatalogue(App());
  constexpr int kFiles = 600;
  tv::TStringCollection found(20, 10);
  for (int i = 0; i < kFiles; ++i) {
    // Directory order and name order disagree, so lines land all over the list.
    char path[32];
    std::snprintf(path, sizeof path, "D%02d/P%04d.GIF", i % 7, (i * 389) % 1000);
    WriteFile(path, "GIF89a");
    found.Insert("C:\\" + dos::WithDosSeparators(path));
  }
  std::vector<std::string> names;
  for (int i = 0; i < found.Count(); ++i) names.push_back(found.At(i).substr(found.At(i).rfind('\\') + 1));
  Term().Key("Alt-A");
  for (int i = 0; i < kFiles; ++i) Term().Key("Enter");
  RunFoundFilesDialog([this](auto& path, auto& v, auto& b, auto& r) { return App().AddScannedFile(path, v, b, r); },
                      found, "VOL");
  EXPECT_EQ(found.Count(), 0);
  EXPECT_EQ(App().TopView(), &App());  // closed by itself
  TDbfTable& table = *App().DatabaseTable;
  ASSERT_EQ(table.RecordCount, kFiles);
  std::vector<std::string> lines;
  for (int n = 1; n <= kFiles; ++n) {
    DbfGoto(table, n);
    EXPECT_EQ(DbfGetField(table, "NAME"), names[n - 1]) << n;
    lines.push_back(MakeEntryLine(names[n - 1], static_cast<uint16_t>(n)));
  }
  std::sort(lines.begin(), lines.end(),
            [](const std::string& a, const std::string& b) { return tv::TStringCollection::Compare(a, b) < 0; });
  std::vector<std::string> listed;
  for (int i = 0; i < App().EntryList->Count(); ++i) listed.push_back(App().EntryList->At(i));
  EXPECT_EQ(listed, lines);
  EXPECT_EQ(App().EntryListBox->range, kFiles);
}
