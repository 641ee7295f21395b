/*
 * Checks how a drive setting becomes a drive map, how a slot drive finds its medium, and how the
 * current directories follow the host. The parsing tests use plain values; the others configure
 * the global drive state over a scratch tree and let TScopedDrives undo it. Changing directory
 * through the layer also moves the host process, so the tests compare both sides. The last test
 * converts paths in both directions.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "dos/curdir.h"
#include "dos/drives.h"
#include "dos/errors.h"
#include "dos/paths.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::HostCwd;
using testing::TScopedCwd;
using testing::TScopedDrives;
using testing::TTempTree;

TEST(DriveMap, ParsesPairs) {
  struct Case {
    const char* value;
    const char* letters;
    char letter;
    const char* dir;
    bool slot;
  };
  const Case cases[] = {
      {"A=/media/anna/*;D=/mnt/cdrom", "ACD", 'A', "/media/anna", true},
      {"A=/media/anna/*;D=/mnt/cdrom", "ACD", 'D', "/mnt/cdrom", false},
      {"", "C", 'C', "/", false},
      {"c=/srv/dos/", "C", 'C', "/srv/dos", false},
      {"d = x; e=/ok ;;=/y;ff=/z;G=", "CE", 'E', "/ok", false},
      {"D=/a;d=/b", "CD", 'D', "/b", false},
      {"Z=/*", "CZ", 'Z', "/", true},
  };
  for (const Case& c : cases) {
    TDriveMap map = TDriveMap::Parse(c.value, {});
    EXPECT_EQ(map.Letters(), c.letters) << c.value;
    EXPECT_EQ(map.Drive(c.letter).dir, c.dir) << c.value;
    EXPECT_EQ(map.Drive(c.letter).slot, c.slot) << c.value;
  }
}

TEST(DriveMap, NamesThePartThatCannotBeRead) {
  struct Case {
    const char* value;
    const char* bad;  // nullptr: every part can be read
  };
  // Blanks around the parts and empty parts are accepted. When several parts are bad the first is
  // named, with its inner blanks kept: C=/;A=media/stick;B:x gives A=media/stick.
  const Case cases[] = {
      {"A=/media/anna/*;D=/mnt/cdrom", nullptr},
      {"", nullptr},
      {" a=/x ; ;;D= /y;", nullptr},
      {"A:/media/stick", "A:/media/stick"},
      {"C=/;A=media/stick;B:x", "A=media/stick"},
      {"1=/x", "1=/x"},
      {"AB=/x", "AB=/x"},
      {"D", "D"},
      {"E=", "E="},
      {"F = /x", "F = /x"},
      {"/media/stick", "/media/stick"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> bad = UnreadableDrivePair(c.value);
    // The dash stands for no bad part on both sides, so a missing optional and a null pointer
    // compare equal.
    EXPECT_EQ(bad.value_or("-"), c.bad ? c.bad : "-") << c.value;
  }
  EXPECT_FALSE(UnreadableDrivePair(nullptr));
}

TEST(DriveMap, MediaDirectoryIsDriveAOnlyWithoutTheVariable) {
  TTempTree tree;
  tree.Dir("media/anna");
  std::string media = tree.Path("media/anna");
  // A null value means that the variable is unset, which differs from an empty one. Only then is
  // the media directory offered as A:, and only if it exists.
  TDriveMap unset = TDriveMap::Parse(nullptr, media);
  EXPECT_EQ(unset.Letters(), "AC");
  EXPECT_TRUE(unset.Drive('A').slot);
  EXPECT_EQ(unset.Drive('a').dir, media);
  EXPECT_EQ(TDriveMap::Parse(nullptr, tree.Path("media/nobody")).Letters(), "C");
  EXPECT_EQ(TDriveMap::Parse("D=/x", media).Letters(), "CD");
}

TEST(Slots, ResolveToTheFirstMountedDirectory) {
  TTempTree tree;
  tree.Dir("slot");
  TScopedDrives drives("C=" + tree.Root() + ";A=" + tree.Path("slot") + "/*");
  std::string root;
  EXPECT_EQ(DriveRoot('A', root), dosPathNotFound);  // nothing mounted
  EXPECT_EQ(SlotMediumName('A'), "");
  tree.File("slot/.hidden-state/x");
  tree.File("slot/stray-file");
  // Hidden directories and plain files in the slot do not count as media.
  EXPECT_EQ(DriveRoot('A', root), dosPathNotFound);
  tree.File("slot/URLAUB92/foto.gif");
  ASSERT_EQ(DriveRoot('A', root), dosOk);
  EXPECT_EQ(root, tree.Path("slot/URLAUB92"));
  // ALBUM sorts before URLAUB92, so the root of A: moves to it without the drives being configured
  // again.
  tree.Dir("slot/ALBUM");
  ASSERT_EQ(DriveRoot('A', root), dosOk);
  EXPECT_EQ(root, tree.Path("slot/ALBUM"));  // the first by name
  EXPECT_EQ(SlotMediumName('A'), "ALBUM");
  EXPECT_EQ(DriveRoot('Q', root), dosPathNotFound);
}

TEST(CurrentDir, StartsFromTheHostWorkingDirectory) {
  TTempTree tree;
  tree.Dir("Bilder/Urlaub am Meer");
  tree.Dir("other");
  // Declared before the chdir to save the original directory, and before the drives so that it is
  // destroyed after them. TScopedDrives itself saves the directory inside the tree.
  TScopedCwd cwd;
  ASSERT_EQ(chdir(tree.Path("Bilder/Urlaub am Meer").c_str()), 0);
  // Both C: and D: contain the working directory. D: is chosen for its longer root, and E:, which
  // does not contain it, starts at its own root.
  TScopedDrives drives("C=/;D=" + tree.Path("Bilder") + ";E=" + tree.Path("other"));
  EXPECT_EQ(CurrentDrive(), 'D');  // the longest root wins
  EXPECT_EQ(GetCurrentDir(), "D:\\UR1PUD~1");
  std::string dir;
  EXPECT_EQ(GetCurrentDir('E', dir), dosOk);
  EXPECT_EQ(dir, "E:\\");
  EXPECT_EQ(GetCurrentDir('Q', dir), dosInvalidDrive);
}

TEST(CurrentDir, OutsideEveryDriveGoesToTheRoot) {
  TTempTree tree;
  tree.Dir("dos");
  tree.Dir("elsewhere");
  TScopedCwd cwd;
  ASSERT_EQ(chdir(tree.Path("elsewhere").c_str()), 0);
  TScopedDrives drives("C=" + tree.Path("dos"));
  EXPECT_EQ(GetCurrentDir(), "C:\\");
  // With no drive covering the old directory, the host process is moved as well, so that both
  // sides agree.
  EXPECT_EQ(HostCwd(), tree.Path("dos"));
}

TEST(CurrentDir, ChDirMovesTheHostWorkingDirectory) {
  TTempTree tree;
  tree.File("Bilder/urlaub/foto.gif", "x");
  tree.Dir("d");
  TScopedDrives drives("C=" + tree.Root() + ";D=" + tree.Path("d"));
  ASSERT_EQ(ChDir("C:\\"), dosOk);
  ASSERT_EQ(ChDir("bilder"), dosOk);
  EXPECT_EQ(GetCurrentDir(), "C:\\BILDER");
  EXPECT_EQ(HostCwd(), tree.Path("Bilder"));
  // The path starts from BILDER, goes down and up again, and its trailing separator is accepted.
  ASSERT_EQ(ChDir("URLAUB\\..\\urlaub\\"), dosOk);
  EXPECT_EQ(HostCwd(), tree.Path("Bilder/urlaub"));
  EXPECT_EQ(access("foto.gif", F_OK), 0);  // bare names agree

  EXPECT_EQ(ChDir("missing"), dosPathNotFound);
  EXPECT_EQ(ChDir("foto.gif"), dosPathNotFound);
  EXPECT_EQ(ChDir("Q:\\"), dosPathNotFound);
  // None of the three failures above, a missing name, a file and an unknown drive, has moved the
  // current directory.
  EXPECT_EQ(GetCurrentDir(), "C:\\BILDER\\URLAUB");

  ASSERT_EQ(SetCurrentDrive('d'), dosOk);
  EXPECT_EQ(HostCwd(), tree.Path("d"));
  ASSERT_EQ(SetCurrentDrive('C'), dosOk);
  EXPECT_EQ(HostCwd(), tree.Path("Bilder/urlaub"));  // each drive keeps its own
  EXPECT_EQ(SetCurrentDrive('Q'), dosInvalidDrive);
  ASSERT_EQ(ChDir("D:\\"), dosOk);  // a drive letter makes that drive current
  EXPECT_EQ(CurrentDrive(), 'D');
}

TEST(CurrentDir, SlotDriveBackAtRootWhenTheMediumChanges) {
  TTempTree tree;
  tree.Dir("slot/DISK1/sub");
  TScopedDrives drives("C=" + tree.Root() + ";A=" + tree.Path("slot") + "/*");
  ASSERT_EQ(ChDir("A:\\SUB"), dosOk);
  EXPECT_EQ(GetCurrentDir(), "A:\\SUB");
  // The rename plays the part of a changed medium. The directory sub is still there under DISK2,
  // so it is the new medium name that sends A: back to its root.
  ASSERT_EQ(rename(tree.Path("slot/DISK1").c_str(), tree.Path("slot/DISK2").c_str()), 0);
  EXPECT_EQ(GetCurrentDir(), "A:\\");
}

TEST(HostPaths, BothWays) {
  TTempTree tree;
  tree.File("Bilder/Urlaub am Meer.bmp");
  TScopedDrives drives("C=" + tree.Root());
  std::string host, dosPath;
  ASSERT_EQ(HostPathOf("c:\\bilder\\urgwx0~1.bmp", host), dosOk);
  EXPECT_EQ(host, tree.Path("Bilder/Urlaub am Meer.bmp"));
  // Only the last component may be missing, and it keeps its DOS spelling. The existing parent is
  // still translated to its host name, and a missing parent is an error.
  ASSERT_EQ(HostPathOf("C:\\BILDER\\NEU.TXT", host), dosOk);  // a new file under its DOS name
  EXPECT_EQ(host, tree.Path("Bilder/NEU.TXT"));
  EXPECT_EQ(HostPathOf("C:\\NICHTDA\\NEU.TXT", host), dosPathNotFound);
  ASSERT_EQ(DosPathOfHost(tree.Path("Bilder/Urlaub am Meer.bmp"), dosPath), dosOk);
  EXPECT_EQ(dosPath, "C:\\BILDER\\URGWX0~1.BMP");
  // This directory lies outside the only drive's root, so it has no DOS path.
  EXPECT_EQ(DosPathOfHost("/proc", dosPath), dosPathNotFound);
  EXPECT_TRUE(IsDirectory("C:\\BILDER"));
  EXPECT_FALSE(IsDirectory("C:\\BILDER\\URGWX0~1.BMP"));
}

}  // namespace
}  // namespace dos
