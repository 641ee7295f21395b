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
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::AgeDirectory;
using testing::ErrorText;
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
    const char* file;      // host path of the picture
    const char* from;      // host directory renamed ...
    const char* to;        // ... to this
    const char* oldPath;   // DOS path before
    const char* newPath;   // DOS path after
  };
  const Case cases[] = {
      {"album/old/pic.gif", "album/old", "album/new", "C:\\ALBUM\\OLD\\PIC.GIF",
       "C:\\ALBUM\\NEW\\PIC.GIF"},
      {"album/old/sub/pic.gif", "album", "photos", "C:\\ALBUM\\OLD\\SUB\\PIC.GIF",
       "C:\\PHOTOS\\OLD\\SUB\\PIC.GIF"},
      {"Album 1999/sub/pic.gif", "Album 1999", "Album 2000", "C:\\ALBUM1~1\\SUB\\PIC.GIF",
       "C:\\ALBUM2~1\\SUB\\PIC.GIF"},
  };
  for (const Case& c : cases) {
    TTempTree tree;
    tree.File(c.file, "pic");
    TScopedDrives drives("C=" + tree.Root());
    ASSERT_EQ(ReadDos(c.oldPath), "pic") << c.oldPath;
    ASSERT_EQ(std::rename(tree.Path(c.from).c_str(), tree.Path(c.to).c_str()), 0);

    const std::string oldPath = c.oldPath, newPath = c.newPath;
    const std::string oldDir = oldPath.substr(0, oldPath.rfind('\\') + 1);
    const std::string newDir = newPath.substr(0, newPath.rfind('\\') + 1);
    EXPECT_EQ(ReadDos(oldPath), kPathNotFound) << oldPath;
    EXPECT_EQ(FindFirstCode(oldDir + "*.*"), dosPathNotFound) << oldDir;
    EXPECT_EQ(ReadDos(newPath), "pic") << newPath;
    EXPECT_EQ(FindFirstCode(newDir + "*.*"), dosOk) << newDir;
    EXPECT_EQ(ReadDos(oldPath), kPathNotFound) << oldPath;
  }
}

// A renamed directory hands its alias on to the next one by name; the
// layer's first answer from the old listings (a directory that is gone) is
// not the last word.
TEST(StaleListing, RenamedDirectoryHandsItsAliasOn) {
  TTempTree tree;
  tree.File("album/Urlaub 1997/pic.gif", "1997");
  tree.File("album/Urlaub 1999/pic.gif", "1999");
  TScopedDrives drives("C=" + tree.Root());
  ASSERT_EQ(ReadDos("C:\\ALBUM\\URLAUB~2\\PIC.GIF"), "1999");
  ASSERT_EQ(std::rename(tree.Path("album/Urlaub 1999").c_str(),
                        tree.Path("album/Urlaub 1990").c_str()), 0);
  EXPECT_EQ(ReadDos("C:\\ALBUM\\URLAUB~2\\PIC.GIF"), "1997");
  EXPECT_EQ(ReadDos("C:\\ALBUM\\URLAUB~1\\PIC.GIF"), "1999");
}

// A directory whose modification time does not show a change (coarse
// timestamps, or a change within the same tick): the open that fails on the
// stale name makes the layer look again along the whole path.
TEST(StaleListing, FailedOpenLooksAgain) {
  TTempTree tree;
  tree.File("album/Urlaub 1997/pic.gif", "1997");
  tree.File("album/Urlaub 1999/pic.gif", "1999");
  AgeDirectory(tree.Path("album"));
  AgeDirectory(tree.Path("album/Urlaub 1999"));
  TScopedDrives drives("C=" + tree.Root());
  ASSERT_EQ(ReadDos("C:\\ALBUM\\URLAUB~2\\PIC.GIF"), "1999");
  tree.Dir("album/Urlaub 1990");  // now URLAUB~1; 1997 is URLAUB~2
  ASSERT_EQ(unlink(tree.Path("album/Urlaub 1999/pic.gif").c_str()), 0);
  AgeDirectory(tree.Path("album/Urlaub 1999"));
  EXPECT_EQ(ReadDos("C:\\ALBUM\\URLAUB~2\\PIC.GIF"), "1997");
}

// A new directory that sorts first takes over the alias of an old one.
// Made by a child program, it counts at once; made through the layer, too.
TEST(StaleListing, AliasesFollowChangesAtOnce) {
  TTempTree tree;
  tree.File("album/Urlaub 1999/pic.gif", "pic");
  tree.File("album/Urlaub 1997/other.gif", "other");
  AgeDirectory(tree.Path("album"));
  TScopedDrives drives("C=" + tree.Root());
  ASSERT_EQ(ReadDos("C:\\ALBUM\\URLAUB~2\\PIC.GIF"), "pic");

  std::optional<std::string> comspec;
  if (const char* value = std::getenv("COMSPEC")) comspec = value;
  setenv("COMSPEC", "/bin/sh", 1);
  int status = -1;
  EXPECT_EQ(RunInterpreterHost("mkdir " + ShellQuote(tree.Path("album/Urlaub 1998")), &status),
            dosOk);
  if (comspec) setenv("COMSPEC", comspec->c_str(), 1);
  else unsetenv("COMSPEC");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(ReadDos("C:\\ALBUM\\URLAUB~2\\PIC.GIF"), kFileNotFound);  // the new, empty one
  EXPECT_EQ(ReadDos("C:\\ALBUM\\URLAUB~3\\PIC.GIF"), "pic");

  AgeDirectory(tree.Path("album"));
  ASSERT_EQ(ReadDos("C:\\ALBUM\\URLAUB~1\\OTHER.GIF"), "other");
  ASSERT_EQ(RenameFile("C:\\ALBUM\\URLAUB~1", "C:\\ALBUM\\OTHER"), dosOk);
  EXPECT_EQ(ReadDos("C:\\ALBUM\\URLAUB~3\\PIC.GIF"), kPathNotFound);
  EXPECT_EQ(ReadDos("C:\\ALBUM\\URLAUB~2\\PIC.GIF"), "pic");
  EXPECT_EQ(ReadDos("C:\\ALBUM\\OTHER\\OTHER.GIF"), "other");
}

}  // namespace
}  // namespace dos
