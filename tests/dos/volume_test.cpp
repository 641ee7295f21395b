/*
 * Checks where a DOS volume label comes from, how it is shaped and how a search reports it. The
 * label sources are passed in as paths inside a temporary tree, which lets a test switch them off
 * one by one. The search test maps drive letters instead, and rec carries each search from
 * FindFirst to FindNext.
 */
#include <gtest/gtest.h>

#include "dos/errors.h"
#include "dos/find.h"
#include "dos/volume.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TScopedDrives;
using testing::TTempTree;

TEST(VolumeLabel, SourcesInTheirOrder) {
  TTempTree tree;
  tree.Dir("root");
  tree.File("fakedev/sdb1");
  // A file system mounted at root whose device is labelled "Urlaub 92".
  tree.File("mountinfo", "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                         "40 22 8:17 / " + tree.Path("root") + " rw - vfat " +
                             tree.Path("fakedev/sdb1") + " rw\n");
  tree.Link(tree.Path("fakedev/sdb1"), "bylabel/Urlaub\\x2092");
  TLabelSources sources{tree.Path("bylabel"), tree.Path("mountinfo")};
  TLabelSources none{tree.Path("nowhere"), tree.Path("nowhere")};
  std::string root = tree.Path("root");

  EXPECT_EQ(VolumeLabelOfRoot(root, "", none), "");
  // Cut to 11 characters this is "stick 2024 " with a blank at the end, which is dropped too.
  EXPECT_EQ(VolumeLabelOfRoot(root, "stick 2024 backup", none), "STICK 2024");
  EXPECT_EQ(VolumeLabelOfRoot(root, "stick", sources), "URLAUB 92");
  tree.File("root/.volume-label", "Fotos\r\nsecond line\n");
  EXPECT_EQ(VolumeLabelOfRoot(root, "stick", sources), "FOTOS");
  // Leading blanks go before the cut, and each UTF-8 letter counts as one: G, r, ö, ß, e, blank,
  // u, n, d, blank, m make 11. The literal is split so that the e is not read as part of the hex
  // escape.
  tree.File("root/.volume-label", "  Gr\xc3\xb6\xc3\x9f" "e und mehr als elf\n");
  EXPECT_EQ(VolumeLabelOfRoot(root, "", none), "GR\x94\xE1" "E UND M");
  tree.File("root/.volume-label", "\n");
  EXPECT_EQ(VolumeLabelOfRoot(root, "stick", none), "STICK");  // an empty file falls through
}

TEST(VolumeLabel, EntryNameIsEightDotThree) {
  EXPECT_EQ(VolumeEntryName("URLAUB92001"), "URLAUB92.001");
  EXPECT_EQ(VolumeEntryName("FOTOS"), "FOTOS");
  EXPECT_EQ(VolumeEntryName("ABCDEFGH"), "ABCDEFGH");
  EXPECT_EQ(VolumeEntryName("ABCDEFGHI"), "ABCDEFGH.I");
}

TEST(VolumeLabel, SearchAtTheRootYieldsTheVolumeEntry) {
  TTempTree tree;
  tree.File("slot/urlaub92001/foto.gif");
  tree.File("slot/urlaub92001/sub/x.gif");
  TScopedDrives drives("C=" + tree.Root() + ";A=" + tree.Path("slot") + "/*");
  EXPECT_EQ(GetVolumeLabelOf('A'), "URLAUB92001");
  EXPECT_EQ(GetVolumeLabelOf('Q'), "");
  TSearchRec rec;
  ASSERT_EQ(FindFirst("A:\\*.*", faVolumeID, rec), dosOk);
  EXPECT_EQ(rec.Name, "URLAUB92.001");
  EXPECT_EQ(rec.Attr, faVolumeID);
  EXPECT_EQ(FindNext(rec), dosNoMoreFiles);  // the label alone
  // faAnyFile includes the volume bit, so the label comes ahead of the files.
  ASSERT_EQ(FindFirst("A:\\*.*", faAnyFile, rec), dosOk);
  EXPECT_EQ(rec.Name, "URLAUB92.001");
  ASSERT_EQ(FindNext(rec), dosOk);
  EXPECT_EQ(rec.Name, "FOTO.GIF");
  // Below the root there is no volume entry.
  EXPECT_EQ(FindFirst("A:\\SUB\\*.*", faVolumeID, rec), dosNoMoreFiles);
  // Nothing mounted: no label, the search fails.
  tree.File("slot2/.keep");
  // slot2 holds a file but no directory, so the star finds nothing to stand for A:.
  TScopedDrives empty("C=" + tree.Root() + ";A=" + tree.Path("slot2") + "/*");
  EXPECT_EQ(GetVolumeLabelOf('A'), "");
  EXPECT_EQ(FindFirst("A:\\*.*", faVolumeID, rec), dosPathNotFound);
}

}  // namespace
}  // namespace dos
