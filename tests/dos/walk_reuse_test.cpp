// Paths resolved one after another through the same directories, as a scan
// does inside one operation scope: what the resolution of the path before
// found is used again only while it would be found again, so every change
// shows as soon as it does for a path on its own.
#include <gtest/gtest.h>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "dos/blockfile.h"
#include "dos/curdir.h"
#include "dos/errors.h"
#include "dos/listing.h"
#include "dos/resolve.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::AgeDirectory;
using testing::AlbumDirAlias;
using testing::ErrorText;
using testing::kSharedAliasDirs;
using testing::kSharedAliasFiles;
using testing::NumberedAlias;
using testing::ReadDos;
using testing::TScopedDrives;
using testing::TTempTree;

const std::string kPathNotFound = ErrorText(dosPathNotFound);

// The host renames a directory of the path between two files of one scan:
// the old path fails at once (the failed open looks along the whole path),
// the new one is found (a missing name reads the directory again).
TEST(WalkReuse, DirectoryRenamedByTheHostInsideAScope) {
  struct Case {
    const char* from;     // host directory renamed ...
    const char* to;       // ... to this
    const char* oldDir;   // DOS directory of the files before
    const char* newDir;   // ... and after
  };
  const Case cases[] = {
      {"album/old/sub", "album/old/neu", "C:\\ALBUM\\OLD\\SUB\\", "C:\\ALBUM\\OLD\\NEU\\"},
      {"album/old", "album/new", "C:\\ALBUM\\OLD\\SUB\\", "C:\\ALBUM\\NEW\\SUB\\"},
      {"album", "photos", "C:\\ALBUM\\OLD\\SUB\\", "C:\\PHOTOS\\OLD\\SUB\\"},
  };
  for (const Case& c : cases) {
    TTempTree tree;
    tree.File("album/old/sub/a.gif", "a");
    tree.File("album/old/sub/b.gif", "b");
    tree.File("album/old/sub/c.gif", "c");
    TScopedDrives drives("C=" + tree.Root());
    const std::string oldDir = c.oldDir, newDir = c.newDir;
    TListingScope scan;
    ASSERT_EQ(ReadDos(oldDir + "A.GIF"), "a") << oldDir;
    ASSERT_EQ(ReadDos(oldDir + "B.GIF"), "b") << oldDir;
    ASSERT_EQ(std::rename(tree.Path(c.from).c_str(), tree.Path(c.to).c_str()), 0);
    EXPECT_EQ(ReadDos(oldDir + "C.GIF"), kPathNotFound) << oldDir;
    EXPECT_EQ(ReadDos(newDir + "C.GIF"), "c") << newDir;
    EXPECT_EQ(ReadDos(newDir + "A.GIF"), "a") << newDir;
    EXPECT_EQ(ReadDos(oldDir + "B.GIF"), kPathNotFound) << oldDir;
  }
}

// A file the host adds to the directory just used is found by the next path
// at once; after a child program renamed a directory, or the layer did, the
// aliases of its neighbours that share its alias move at once, also for a
// path through the directories just used.
TEST(WalkReuse, ChangesInsideAScopeShowAtOnce) {
  TTempTree tree;
  const std::string third = "album/" + kSharedAliasDirs[2];
  tree.File("album/" + kSharedAliasDirs[0] + "/a.gif", "1");
  tree.File("album/" + kSharedAliasDirs[1] + "/a.gif", "2");
  tree.File(third + "/a.gif", "3");
  tree.File(third + "/b.gif", "b");
  TScopedDrives drives("C=" + tree.Root());
  TListingScope scan;
  ASSERT_EQ(ReadDos(AlbumDirAlias(3) + "\\A.GIF"), "3");
  tree.File(third + "/new.gif", "new");
  EXPECT_EQ(ReadDos(AlbumDirAlias(3) + "\\NEW.GIF"), "new");

  ASSERT_EQ(ReadDos(AlbumDirAlias(3) + "\\A.GIF"), "3");
  ASSERT_EQ(ReadDos(AlbumDirAlias(3) + "\\B.GIF"), "b");
  AgeDirectory(tree.Path("album"));
  ASSERT_EQ(std::rename(tree.Path("album/" + kSharedAliasDirs[0]).c_str(), tree.Path("album/old").c_str()), 0);
  ExpireListings();  // as after a child program
  EXPECT_EQ(ReadDos(AlbumDirAlias(3) + "\\B.GIF"), kPathNotFound);
  EXPECT_EQ(ReadDos(AlbumDirAlias(2) + "\\B.GIF"), "b");

  ASSERT_EQ(ReadDos(AlbumDirAlias(2) + "\\A.GIF"), "3");
  ASSERT_EQ(RenameFile(AlbumDirAlias(1), "C:\\ALBUM\\OTHER"), dosOk);
  EXPECT_EQ(ReadDos(AlbumDirAlias(2) + "\\B.GIF"), kPathNotFound);
  EXPECT_EQ(ReadDos(AlbumDirAlias(1) + "\\B.GIF"), "b");
  EXPECT_EQ(ReadDos("C:\\ALBUM\\OTHER\\A.GIF"), "2");
}

// What one scope checked is not believed in the next: a change between two
// scans shows in the second at once, also for the directory the first one
// ended in.
TEST(WalkReuse, TheNextScopeChecksAgain) {
  TTempTree tree;
  tree.File("album/" + kSharedAliasFiles[1], "1");
  tree.File("album/" + kSharedAliasFiles[2], "2");
  const std::string alias1 = "C:\\ALBUM\\" + NumberedAlias(kSharedAliasFiles[0], 1);
  const std::string alias2 = "C:\\ALBUM\\" + NumberedAlias(kSharedAliasFiles[0], 2);
  TScopedDrives drives("C=" + tree.Root());
  {
    TListingScope scan;
    ASSERT_EQ(ReadDos(alias1), "1");
    ASSERT_EQ(ReadDos(alias2), "2");
  }
  AgeDirectory(tree.Path("album"));
  tree.File("album/" + kSharedAliasFiles[0], "0");
  TListingScope scan;
  EXPECT_EQ(ReadDos(alias2), "1");
  EXPECT_EQ(ReadDos(alias1), "0");
}

// The same DOS path on another drive map leads to the new host directory.
TEST(WalkReuse, AnotherDriveMapIsWalkedAfresh) {
  TTempTree one, two;
  one.File("album/pic.gif", "one");
  two.File("album/pic.gif", "two");
  TListingScope scan;
  {
    TScopedDrives drives("C=" + one.Root());
    ASSERT_EQ(ReadDos("C:\\ALBUM\\PIC.GIF"), "one");
  }
  TScopedDrives drives("C=" + two.Root());
  EXPECT_EQ(ReadDos("C:\\ALBUM\\PIC.GIF"), "two");
  TResolvedPath resolved;
  ASSERT_EQ(ResolvePath("C:\\ALBUM\\PIC.GIF", resolved, TPathCheck::LastDir), dosOk);
  EXPECT_EQ(resolved.hostPath, two.Path("album/pic.gif"));
  EXPECT_EQ(resolved.DosPath(), "C:\\ALBUM\\PIC.GIF");
}

// Every path resolved right after every other, inside one scan, comes out as
// it does resolved on its own with every directory checked: spellings, ".",
// "..", trailing dots, aliases, country-table letters, wildcards, relative
// paths, missing names and names that are no directory.
TEST(WalkReuse, EachPathAfterAnyOtherResolvesAsOnItsOwn) {
  TTempTree tree;
  tree.File("bilder/foto.gif", "f");
  tree.File("bilder/Urlaub am Meer/bild.bmp", "b");
  tree.File("bilder/Urlaub am Meer/Bild 2.bmp", "b2");
  tree.File("bilder/\xc3\x84pfel/a.gif", "a");  // ÄPFEL
  tree.File("andere/foto.gif", "o");
  tree.Dir("bilder/leer");
  TScopedDrives drives("C=" + tree.Root());
  ASSERT_EQ(ChDir("C:\\BILDER"), dosOk);
  const char* paths[] = {
      "C:\\BILDER\\FOTO.GIF", "c:/bilder/foto.gif", "C:\\BILDER\\FOTO.GIF.",
      "C:\\BILDER\\..\\BILDER\\FOTO.GIF", "C:\\BILDER\\.\\FOTO.GIF", "C:\\ANDERE\\FOTO.GIF",
      "C:\\BILDER\\UR1PUD~1\\BILD.BMP", "C:\\BILDER\\UR1PUD~1\\BIVG8F~1.BMP",
      "C:\\BILDER\\UR1PUD~1\\", "C:\\BILDER\\UR1PUD~1\\NEU.BMP", "C:\\BILDER\\\x84PFEL\\A.GIF",
      "C:\\BILDER\\\x8EPFEL\\A.GIF", "C:\\BILDER\\*.GIF", "C:\\BILDER\\FEHLT\\X.GIF",
      "C:\\BILDER\\FOTO.GIF\\X", "C:\\BILDER\\LEER", "C:\\BILDER\\LEER\\", "C:\\BILDER\\..",
      "C:\\BILDER\\...", "C:\\BILDER\\A:B", "C:\\", "C:\\BILDER\\", "FOTO.GIF", "..\\ANDERE\\FOTO.GIF",
      "UR1PUD~1\\BILD.BMP", "C:\\BILDER\\Urlaub am Meer\\BILD.BMP", "C:\\BILDER\\FOTO.GIF\\",
  };
  struct TOutcome {
    int error;
    TResolvedPath path;
  };
  auto describe = [](const TOutcome& o) {
    const TResolvedPath& p = o.path;
    return std::to_string(o.error) + " " + p.hostPath + " | " + p.hostDir + " | " + p.DosPath() +
           " | " + std::to_string(p.exists) + std::to_string(p.isDirectory) +
           std::to_string(p.isRoot) + std::to_string(p.isSymlink) + std::to_string(p.isRegular) +
           " " + std::to_string(p.createError);
  };
  auto alone = [&](const char* path) {
    DropListingCache();
    TOutcome o;
    o.error = ResolvePath(path, o.path, TPathCheck::Every);
    return describe(o);
  };
  std::vector<std::string> expected;
  for (const char* path : paths) expected.push_back(alone(path));
  for (const char* before : paths) {
    TListingScope scan;
    for (size_t k = 0; k < std::size(paths); ++k) {
      TOutcome first, second;
      first.error = ResolvePath(before, first.path, TPathCheck::LastDir);
      second.error = ResolvePath(paths[k], second.path, TPathCheck::LastDir);
      EXPECT_EQ(describe(second), expected[k]) << before << " then " << paths[k];
    }
  }
}

}  // namespace
}  // namespace dos
