// Cached directory listings against a disk that changes: behind the layer's
// back, through a child program, and through the layer itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "dos/blockfile.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/interpreter.h"
#include "dos/shortname.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::AgeDirectory;
using testing::AlbumDirAlias;
using testing::ErrorText;
using testing::kSharedAliasDirs;
using testing::ReadDos;
using testing::TScopedDrives;
using testing::TTempTree;

int FindFirstCode(const std::string& pattern) {
  TSearchRec rec;
  return FindFirst(pattern, faAnyFile, rec);
}

const std::string kPathNotFound = ErrorText(dosPathNotFound);
const std::string kFileNotFound = ErrorText(dosFileNotFound);

// The host renames a directory while the layer holds listings of it and of
// its parents from a moment ago: the old name fails, the new one is found.
TEST(StaleListing, DirectoryRenamedByTheHost) {
  struct Case {
    std::string file;      // host path of the picture
    std::string from;      // host directory renamed ...
    std::string to;        // ... to this
    std::string oldPath;   // DOS path before
    std::string newPath;   // DOS path after
  };
  const Case cases[] = {
      {"album/old/pic.gif", "album/old", "album/new", "C:\\ALBUM\\OLD\\PIC.GIF",
       "C:\\ALBUM\\NEW\\PIC.GIF"},
      {"album/old/sub/pic.gif", "album", "photos", "C:\\ALBUM\\OLD\\SUB\\PIC.GIF",
       "C:\\PHOTOS\\OLD\\SUB\\PIC.GIF"},
      {"Album 1999/sub/pic.gif", "Album 1999", "Album 2000",
       "C:\\" + StableAlias("Album 1999") + "\\SUB\\PIC.GIF",
       "C:\\" + StableAlias("Album 2000") + "\\SUB\\PIC.GIF"},
  };
  for (const Case& c : cases) {
    TTempTree tree;
    tree.File(c.file, "pic");
    TScopedDrives drives("C=" + tree.Root());
    ASSERT_EQ(ReadDos(c.oldPath), "pic") << c.oldPath;
    ASSERT_EQ(std::rename(tree.Path(c.from).c_str(), tree.Path(c.to).c_str()), 0);

    const std::string& oldPath = c.oldPath;
    const std::string& newPath = c.newPath;
    const std::string oldDir = oldPath.substr(0, oldPath.rfind('\\') + 1);
    const std::string newDir = newPath.substr(0, newPath.rfind('\\') + 1);
    EXPECT_EQ(ReadDos(oldPath), kPathNotFound) << oldPath;
    EXPECT_EQ(FindFirstCode(oldDir + "*.*"), dosPathNotFound) << oldDir;
    EXPECT_EQ(ReadDos(newPath), "pic") << newPath;
    EXPECT_EQ(FindFirstCode(newDir + "*.*"), dosOk) << newDir;
    EXPECT_EQ(ReadDos(oldPath), kPathNotFound) << oldPath;
  }
}

// A renamed directory hands its alias on to the next one of those that
// share it; the layer's first answer from the old listings (a directory that
// is gone) is not the last word.
TEST(StaleListing, RenamedDirectoryHandsItsAliasOn) {
  TTempTree tree;
  tree.File("album/" + kSharedAliasDirs[1] + "/pic.gif", "1");
  tree.File("album/" + kSharedAliasDirs[2] + "/pic.gif", "2");
  TScopedDrives drives("C=" + tree.Root());
  ASSERT_EQ(ReadDos(AlbumDirAlias(2) + "\\PIC.GIF"), "2");
  ASSERT_EQ(std::rename(tree.Path("album/" + kSharedAliasDirs[2]).c_str(),
                        tree.Path("album/" + kSharedAliasDirs[0]).c_str()), 0);
  EXPECT_EQ(ReadDos(AlbumDirAlias(2) + "\\PIC.GIF"), "1");
  EXPECT_EQ(ReadDos(AlbumDirAlias(1) + "\\PIC.GIF"), "2");
}

// A directory whose modification time does not show a change (coarse
// timestamps, or a change within the same tick): the open that fails on the
// stale name makes the layer look again along the whole path.
TEST(StaleListing, FailedOpenLooksAgain) {
  TTempTree tree;
  const std::string first = "album/" + kSharedAliasDirs[1], second = "album/" + kSharedAliasDirs[2];
  tree.File(first + "/pic.gif", "1");
  tree.File(second + "/pic.gif", "2");
  AgeDirectory(tree.Path("album"));
  AgeDirectory(tree.Path(second));
  TScopedDrives drives("C=" + tree.Root());
  ASSERT_EQ(ReadDos(AlbumDirAlias(2) + "\\PIC.GIF"), "2");
  tree.Dir("album/" + kSharedAliasDirs[0]);  // now ~1; the first is ~2
  ASSERT_EQ(unlink(tree.Path(second + "/pic.gif").c_str()), 0);
  AgeDirectory(tree.Path(second));
  EXPECT_EQ(ReadDos(AlbumDirAlias(2) + "\\PIC.GIF"), "1");
}

// A new directory that sorts before one of those that share its alias takes
// over that one's alias. Made by a child program, it counts at once; made
// through the layer, too.
TEST(StaleListing, AliasesFollowChangesAtOnce) {
  TTempTree tree;
  tree.File("album/" + kSharedAliasDirs[2] + "/pic.gif", "pic");
  tree.File("album/" + kSharedAliasDirs[0] + "/other.gif", "other");
  AgeDirectory(tree.Path("album"));
  TScopedDrives drives("C=" + tree.Root());
  ASSERT_EQ(ReadDos(AlbumDirAlias(2) + "\\PIC.GIF"), "pic");

  std::optional<std::string> comspec;
  if (const char* value = std::getenv("COMSPEC")) comspec = value;
  setenv("COMSPEC", "/bin/sh", 1);
  int status = -1;
  const std::string made = tree.Path("album/" + kSharedAliasDirs[1]);
  EXPECT_EQ(RunInterpreterHost("mkdir " + ShellQuote(made), &status), dosOk);
  if (comspec) setenv("COMSPEC", comspec->c_str(), 1);
  else unsetenv("COMSPEC");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(ReadDos(AlbumDirAlias(2) + "\\PIC.GIF"), kFileNotFound);  // the new, empty one
  EXPECT_EQ(ReadDos(AlbumDirAlias(3) + "\\PIC.GIF"), "pic");

  AgeDirectory(tree.Path("album"));
  ASSERT_EQ(ReadDos(AlbumDirAlias(1) + "\\OTHER.GIF"), "other");
  ASSERT_EQ(RenameFile(AlbumDirAlias(1), "C:\\ALBUM\\OTHER"), dosOk);
  EXPECT_EQ(ReadDos(AlbumDirAlias(3) + "\\PIC.GIF"), kPathNotFound);
  EXPECT_EQ(ReadDos(AlbumDirAlias(2) + "\\PIC.GIF"), "pic");
  EXPECT_EQ(ReadDos("C:\\ALBUM\\OTHER\\OTHER.GIF"), "other");
}

}  // namespace
}  // namespace dos
