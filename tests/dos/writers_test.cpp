// Files a writer makes: never through a link, work files made afresh, the
// lock that keeps a second program off a catalogue, and whether a path names
// a file already open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "dos/blockfile.h"
#include "dos/errors.h"
#include "dos/textfile.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TScopedDrives;
using testing::TTempTree;

// lstat looks at the link itself, where stat would follow it and report the target. A path that
// does not exist counts as no link.
bool IsLink(const std::string& hostPath) {
  struct stat info {};
  return ::lstat(hostPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

TEST(Writers, CreateNeverWritesThroughALink) {
  TTempTree tree;
  tree.File("outside/victim.txt", "keep");
  tree.File("c/plain.txt", "old");
  tree.Link(tree.Path("outside/victim.txt"), "c/link.txt");
  // Creating through this link would bring nowhere.txt into being, which the Exists check below
  // would notice.
  tree.Link(tree.Path("outside/nowhere.txt"), "c/dangling.txt");
  // Only c is mapped, so both links lead out of the drive.
  TScopedDrives drives("C=" + tree.Path("c"));
  TBlockFile file;
  EXPECT_EQ(file.Create("C:\\LINK.TXT"), dosAccessDenied);
  EXPECT_EQ(file.Create("C:\\DANGLING.TXT"), dosAccessDenied);
  TTextWriter writer;
  EXPECT_EQ(writer.Create("C:\\LINK.TXT"), dosAccessDenied);
  EXPECT_EQ(tree.Read("outside/victim.txt"), "keep");
  EXPECT_FALSE(tree.Exists("outside/nowhere.txt"));
  // A plain file is still emptied and written as before.
  ASSERT_EQ(file.Create("C:\\PLAIN.TXT"), dosOk);
  EXPECT_EQ(tree.Read("c/plain.txt"), "");
}

TEST(Writers, FreshFileReplacesWhateverStoodUnderItsName) {
  TTempTree tree;
  tree.File("outside/victim.txt", "keep");
  tree.File("c/WORK.TMP", "stale");
  TScopedDrives drives("C=" + tree.Path("c"));
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const std::string work = tree.Path("c/WORK.TMP");
  // Each plant puts something else under the work file's name. Writing through either link would
  // change victim.txt or make none.txt, and a plain open of the FIFO for writing would wait for a
  // reader.
  const Case cases[] = {
      {"stale file", [&] { tree.File("c/WORK.TMP", "stale"); }},
      {"link to another file", [&] { tree.Link(tree.Path("outside/victim.txt"), "c/WORK.TMP"); }},
      {"dangling link", [&] { tree.Link(tree.Path("outside/none.txt"), "c/WORK.TMP"); }},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(work.c_str(), 0600), 0); }},
      {"nothing", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(work.c_str());
    // The name is cleared first, so that each case meets only what it planted itself.
    c.plant();
    TTextWriter writer;
    ASSERT_EQ(writer.CreateFresh("C:\\WORK.TMP"), dosOk);
    ASSERT_EQ(writer.WriteLine("new"), dosOk);
    ASSERT_EQ(writer.Close(), dosOk);
    EXPECT_FALSE(IsLink(work));
    // WriteLine ends the line with CR LF, so the three letters become five bytes.
    EXPECT_EQ(tree.Read("c/WORK.TMP"), "new\r\n");
    EXPECT_EQ(tree.Read("outside/victim.txt"), "keep");
    EXPECT_FALSE(tree.Exists("outside/none.txt"));
  }
  ::unlink(work.c_str());
  // A directory is the one thing here that CreateFresh does not replace.
  tree.Dir("c/WORK.TMP");
  TBlockFile file;
  EXPECT_EQ(file.CreateFresh("C:\\WORK.TMP"), dosAccessDenied);
}

TEST(Writers, LockKeepsASecondOpenOff) {
  TTempTree tree;
  tree.File("c/TABLE.DBF", "x");
  TScopedDrives drives("C=" + tree.Path("c"));
  TBlockFile first, second, reader, otherReader;
  ASSERT_EQ(first.Open("C:\\TABLE.DBF", OpenMode::ReadWrite), dosOk);
  ASSERT_EQ(first.Lock(), dosOk);
  // Opening succeeds while the lock is held; only Lock reports the conflict, so a caller has to
  // ask for it after Open.
  ASSERT_EQ(second.Open("C:\\TABLE.DBF", OpenMode::ReadWrite), dosOk);
  EXPECT_EQ(second.Lock(), dosLockViolation);
  ASSERT_EQ(reader.Open("C:\\TABLE.DBF", OpenMode::ReadOnly), dosOk);
  EXPECT_EQ(reader.Lock(), dosLockViolation);
  // Moving the handle keeps its lock; closing it lets the next one in.
  TBlockFile moved = std::move(first);
  // A failed Lock leaves the handle open, so second can simply try again.
  EXPECT_EQ(second.Lock(), dosLockViolation);
  ASSERT_EQ(moved.Close(), dosOk);
  EXPECT_EQ(reader.Lock(), dosOk);  // shared: keeps writers out, not readers
  ASSERT_EQ(otherReader.Open("C:\\TABLE.DBF", OpenMode::ReadOnly), dosOk);
  EXPECT_EQ(otherReader.Lock(), dosOk);
  // Two readers now share the lock, and the writer stays out until both have closed.
  EXPECT_EQ(second.Lock(), dosLockViolation);
  reader.Close();
  otherReader.Close();
  EXPECT_EQ(second.Lock(), dosOk);
}

TEST(Writers, SameFileAsAnOpenOneUnderEverySpelling) {
  TTempTree tree;
  tree.File("c/BILDER/TABLE.DBF", "x");
  tree.File("c/OTHER.DBF", "y");
  tree.Link(tree.Path("c/BILDER/TABLE.DBF"), "c/SOFT.DBF");
  // A hard link is a second name for the same file with no link to follow, so comparing resolved
  // paths would not match it.
  ASSERT_EQ(::link(tree.Path("c/BILDER/TABLE.DBF").c_str(), tree.Path("c/HARD.DBF").c_str()), 0);
  TScopedDrives drives("C=" + tree.Path("c"));
  TBlockFile table;
  ASSERT_EQ(table.Open("C:\\BILDER\\TABLE.DBF", OpenMode::ReadWrite), dosOk);
  // There is no directory OTHER on the drive, only OTHER.DBF, so the third spelling matches only
  // if ".." cancels the name before it without looking it up.
  for (const char* same : {"C:\\BILDER\\TABLE.DBF", "c:/bilder/table.dbf", "C:\\OTHER\\..\\BILDER\\TABLE.DBF",
                           "C:\\SOFT.DBF", "C:\\HARD.DBF"})
    EXPECT_TRUE(table.IsSameFileAs(same)) << same;
  // A missing file, a directory, an unmapped drive and an empty path all answer false, as a
  // different file does.
  for (const char* other : {"C:\\OTHER.DBF", "C:\\MISSING.DBF", "C:\\BILDER", "Q:\\TABLE.DBF", ""})
    EXPECT_FALSE(table.IsSameFileAs(other)) << other;
  TBlockFile closed;
  // A handle that was never opened has no file to compare, so even an existing path gives false.
  EXPECT_FALSE(closed.IsSameFileAs("C:\\BILDER\\TABLE.DBF"));
}

}  // namespace
}  // namespace dos
