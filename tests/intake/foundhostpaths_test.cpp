// F9 in a catalogue with host paths: the found files are listed and sorted
// by their host paths, and the take-over still gets each file's DOS path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "dos/cp437.h"
#include "entry/entryline.h"
#include "intake/found.h"
#include "intake/intake_fixture.h"

namespace intake_test {
namespace {

class FoundHostPathsTest : public AppTest {
 public:
  using AppTest::Run;
  void SetUp() override { disk = AddDrive('A'); }
  std::string disk;
};

TEST(FoundItemTest, CarriesTheDosPathBehindTheShownHostPath) {
  const std::string item = std::string("Bilder/Größen.gif"_cp) + '\0' + "A:\\BILDER\\GRSSEN.GIF";
  EXPECT_EQ(FoundPathOf(item), "A:\\BILDER\\GRSSEN.GIF");
  EXPECT_EQ(FoundShownText(item), "Bilder/Größen.gif"_cp);
  EXPECT_EQ(FoundPathOf("A:\\B.GIF"), "A:\\B.GIF");
  EXPECT_EQ(FoundShownText("A:\\B.GIF"), "A:\\B.GIF");
  EXPECT_EQ(FoundItemOf("A:\\B.GIF", false), "A:\\B.GIF");
}

TEST_F(FoundHostPathsTest, ListsAndSortsHostPathsAndTakesTheFilesOver) {
  // In DOS names a_klein.gif comes first; by its host name it comes last.
  CopyPicture(disk, "G89_256.GIF", "a_klein.gif");
  CopyPicture(disk, "G89_256.GIF", "B_gross.gif");
  CopyPicture(disk, "P8X1.PCX", "Urlaub/Größen.pcx");
  OpenEmptyCatalogue(App(), "BILDER.DBF", TCatalogKind::Extended);
  std::vector<std::string> shown, proposed;
  Term().Key("F9").Type("A").Key("Tab").Key("Ctrl-Y").Type("\\").Key("Enter").Checkpoint([&] {
    if (TFoundFilesDialog* d = FoundDialog(App()))
      for (int i = 0; i < d->FoundFiles.Count(); ++i)
        shown.push_back(dos::Utf8FromCp437(FoundShownText(d->FoundFiles.At(i))));
    ExpectOnScreen("Urlaub/Größen.pcx");
  });
  Term().Key("Alt-A");
  for (int step = 0; step < 3; ++step)
    Term().Checkpoint([&] { proposed.push_back(Values(Proposed(App()))[0]); }).Key("Enter");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(shown, (std::vector<std::string>{"B_gross.gif", "Urlaub/Größen.pcx", "a_klein.gif"}));
  EXPECT_EQ(proposed.size(), 3u);
  EXPECT_EQ(proposed[0], "B_GROSS.GIF");
  std::vector<std::string> listed;
  for (int i = 0; i < App().EntryList->Count(); ++i)
    listed.push_back(dos::Utf8FromCp437(EntryLineNameText(App().EntryList->At(i))));
  EXPECT_EQ(listed, (std::vector<std::string>{"B_gross.gif", "Größen.pcx", "a_klein.gif"}));
}

}  // namespace
}  // namespace intake_test
