// The listing cache over many directories, and how long a listing is
// believed inside one operation of the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "dos/errors.h"
#include "dos/find.h"
#include "dos/listing.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::AgeDirectory;
using testing::ErrorText;
using testing::kSharedAliasFiles;
using testing::NumberedAlias;
using testing::ReadDos;
using testing::TScopedDrives;
using testing::TTempTree;

std::string DirName(size_t i) {
  char name[16];
  std::snprintf(name, sizeof name, "D%04zu", i);
  return name;
}

// Directories D0000 ... of the tree's root.
void MakeDirs(const TTempTree& tree, size_t count) {
  for (size_t i = 0; i < count; ++i) ASSERT_EQ(mkdir(tree.Path(DirName(i)).c_str(), 0755), 0);
}

// A search of a directory of drive C:, which lists it.
int Use(const std::string& dir) {
  TSearchRec rec;
  return FindFirst("C:\\" + dir + "\\*.*", faAnyFile, rec);
}

// More directories than the cache holds: the one used least recently goes,
// those in use stay.
TEST(ListingCache, LetsTheLeastRecentlyUsedDirectoryGo) {
  TTempTree tree;
  const size_t dirs = kMaxCachedDirs + 1;
  ASSERT_NO_FATAL_FAILURE(MakeDirs(tree, dirs));
  TScopedDrives drives("C=" + tree.Root());
  for (size_t i = 0; i < dirs; ++i) {
    ASSERT_EQ(Use(DirName(i)), dosOk);  // "." and ".."
    if (i % 1000 == 999) {
      ASSERT_EQ(Use("D0000"), dosOk);  // kept in use
    }
  }
  // The root and the directories, two more than the cache holds: the first
  // two not used again went.
  EXPECT_EQ(CachedListingCount(), kMaxCachedDirs);
  EXPECT_TRUE(IsListingCached(tree.Root()));
  EXPECT_TRUE(IsListingCached(tree.Path("D0000")));
  EXPECT_FALSE(IsListingCached(tree.Path("D0001")));
  EXPECT_FALSE(IsListingCached(tree.Path("D0002")));
  EXPECT_TRUE(IsListingCached(tree.Path("D0003")));
  EXPECT_TRUE(IsListingCached(tree.Path(DirName(dirs - 1))));
}

// Inside one operation (a scan lists a tree, then opens its pictures in
// another order) the listings read in it stay beyond the usual bounds; once
// it is closed, the next listing read brings the cache back within them.
TEST(ListingCache, KeepsTheListingsOfAnOpenOperation) {
  TTempTree tree;
  const size_t dirs = kMaxCachedDirs + 2;
  ASSERT_NO_FATAL_FAILURE(MakeDirs(tree, dirs));
  TScopedDrives drives("C=" + tree.Root());
  {
    TListingScope operation;
    for (size_t i = 0; i + 1 < dirs; ++i) ASSERT_EQ(Use(DirName(i)), dosOk);
    EXPECT_EQ(CachedListingCount(), dirs);  // the root too
    EXPECT_TRUE(IsListingCached(tree.Path("D0000")));
  }
  ASSERT_EQ(Use(DirName(dirs - 1)), dosOk);
  EXPECT_EQ(CachedListingCount(), kMaxCachedDirs);
  EXPECT_FALSE(IsListingCached(tree.Path("D0000")));
  EXPECT_TRUE(IsListingCached(tree.Path(DirName(dirs - 1))));
}

// Another process adds a name that sorts before the one of the same alias,
// which moves that one's alias on: inside one operation the listing checked
// in it is believed for up to kListingTrust, outside any (and in the next
// one) the change counts at once.
TEST(ListingScope, BelievesAListingCheckedInItForAtMostTheTrustTime) {
  TTempTree tree;
  const std::vector<std::string>& names = kSharedAliasFiles;  // in byte order
  tree.File("album/" + names[3], "3");
  tree.File("album/" + names[4], "4");
  TScopedDrives drives("C=" + tree.Root());
  const std::string second = "C:\\ALBUM\\" + NumberedAlias(names[0], 2);
  auto add = [&](int n) {
    AgeDirectory(tree.Path("album"));
    tree.File("album/" + names[n], std::to_string(n));
  };
  {
    TListingScope operation;
    ASSERT_EQ(ReadDos(second), "4");
    add(2);  // 2, 3, 4
    EXPECT_EQ(ReadDos(second), "4");  // as checked a moment ago
    std::this_thread::sleep_for(kListingTrust + std::chrono::milliseconds(50));
    EXPECT_EQ(ReadDos(second), "3");
  }
  add(1);  // 1, 2, 3, 4
  EXPECT_EQ(ReadDos(second), "2");
  TListingScope next;
  add(0);  // 0, 1, 2, 3, 4
  EXPECT_EQ(ReadDos(second), "1");
}

// Inside an operation a name that is gone or new is never answered from the
// believed listing: the layer looks again.
TEST(ListingScope, NamesGoneOrNewCountAtOnce) {
  TTempTree tree;
  tree.File("album/a.gif", "a");
  TScopedDrives drives("C=" + tree.Root());
  TListingScope operation;
  ASSERT_EQ(ReadDos("C:\\ALBUM\\A.GIF"), "a");
  ASSERT_EQ(unlink(tree.Path("album/a.gif").c_str()), 0);
  tree.File("album/b.gif", "b");
  EXPECT_EQ(ReadDos("C:\\ALBUM\\A.GIF"), ErrorText(dosFileNotFound));
  EXPECT_EQ(ReadDos("C:\\ALBUM\\B.GIF"), "b");
}

}  // namespace
}  // namespace dos
