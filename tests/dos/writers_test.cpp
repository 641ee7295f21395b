// Files a writer makes: never through a link, work files made afresh, the
// lock that keeps a second program off a catalogue, and whether a path names
// a file already open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "dos/blockfile.h"
#include "dos/errors.h"
#include "dos/textfile.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TScopedDrives;
using testing::TTempTree;

// lstat examines the name itself, where stat would follow the link and report its target. A name
// that does not exist gives false.
bool IsLink(const std::string& hostPath) {
  struct stat info {};
  return ::lstat(hostPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

TEST(Writers, CreateNeverWritesThroughALink) {
  TTempTree tree;
  tree.File("outside/victim.txt", "keep");
  tree.File("c/plain.txt", "old");
  tree.Link(tree.Path("outside/victim.txt"), "c/link.txt");
  // The target is missing on purpose: a create that followed this link would bring nowhere.txt
  // into being, which the Exists check further down would see.
  tree.Link(tree.Path("outside/nowhere.txt"), "c/dangling.txt");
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
  // Read while the handle is still open, so the emptying must come with Create and not wait for
  // Close. The lower-case host name also shows that PLAIN.TXT found the existing plain.txt instead
  // of making a second file beside it.
  EXPECT_EQ(tree.Read("c/plain.txt"), "");
}

TEST(Writers, FreshFileReplacesWhateverStoodUnderItsName) {
  TTempTree tree;
  tree.File("outside/victim.txt", "keep");
  tree.File("c/WORK.TMP", "stale");
  TScopedDrives drives("C=" + tree.Path("c"));
  struct Case {
    const char* what;
    // Returns void because ASSERT_EQ, used in the FIFO case, compiles only in a void function. A
    // failure there leaves just the lambda, and the case still runs on.
    std::function<void()> plant;
  };
  const std::string work = tree.Path("c/WORK.TMP");
  const Case cases[] = {
      {"stale file", [&] { tree.File("c/WORK.TMP", "stale"); }},
      {"link to another file", [&] { tree.Link(tree.Path("outside/victim.txt"), "c/WORK.TMP"); }},
      {"dangling link", [&] { tree.Link(tree.Path("outside/none.txt"), "c/WORK.TMP"); }},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(work.c_str(), 0600), 0); }},
      {"nothing", [] {}},
  };
  for (const Case& c : cases) {
    // The unlink below removes what the previous case left, a link itself and not its target.
    // Without it mkfifo would fail with EEXIST.
    SCOPED_TRACE(c.what);
    ::unlink(work.c_str());
    c.plant();
    TTextWriter writer;
    // Opening the planted name in place would write through a link, and a FIFO opened for writing
    // alone would wait for a reader. Success here needs a new file under the name.
    ASSERT_EQ(writer.CreateFresh("C:\\WORK.TMP"), dosOk);
    ASSERT_EQ(writer.WriteLine("new"), dosOk);
    ASSERT_EQ(writer.Close(), dosOk);
    EXPECT_FALSE(IsLink(work));
    // WriteLine ends the line with CR LF, so three characters give five bytes.
    EXPECT_EQ(tree.Read("c/WORK.TMP"), "new\r\n");
    EXPECT_EQ(tree.Read("outside/victim.txt"), "keep");
    EXPECT_FALSE(tree.Exists("outside/none.txt"));
  }
  ::unlink(work.c_str());
  // A directory is the one thing planted here that is not replaced: the create is refused.
  tree.Dir("c/WORK.TMP");
  TBlockFile file;
  EXPECT_EQ(file.CreateFresh("C:\\WORK.TMP"), dosAccessDenied);
}

// Every create asks about the very file it opened before a byte of it is
// emptied: the held file, by its own name or a hard link, is closed again
// untouched; any other file is emptied after the question, a new one made.
TEST(Writers, ACreateAsksAboutTheFileItOpenedBeforeEmptyingIt) {
  TTempTree tree;
  tree.File("c/TABLE.DBF", "table");
  // A hard link is a second name for the same inode, so lstat sees an ordinary file. Only
  // comparing what has been opened can tell that HARD.TXT is the table.
  ASSERT_EQ(::link(tree.Path("c/TABLE.DBF").c_str(), tree.Path("c/HARD.TXT").c_str()), 0);
  TScopedDrives drives("C=" + tree.Path("c"));
  TBlockFile held;
  ASSERT_EQ(held.Open("C:\\TABLE.DBF", OpenMode::ReadOnly), dosOk);
  // Both objects serve several variants and are not closed in between. CreateLocked, for one,
  // starts with the file still open on the NEW.TXT that Create made.
  TBlockFile file;
  TTextWriter writer;
  const auto dosPath = [](const std::string& name) { return "C:\\" + name; };
  const auto hostPath = [&](const std::string& name) { return tree.Path("c/" + name); };
  const struct {
    const char* what;
    // Brings the different signatures to one form: name is the bare file name, and the lambda adds
    // the DOS or host directory its call needs.
    std::function<int(const std::string& name, const TKeptFiles& kept)> create;
    bool text;  // made through the text writer
  } variants[] = {
      {"Create", [&](auto& name, auto& kept) { return file.Create(dosPath(name), kept); }, false},
      {"CreateLocked", [&](auto& name, auto& kept) { return file.CreateLocked(dosPath(name), kept); }, false},
      {"CreateHost", [&](auto& name, auto& kept) { return file.CreateHost(hostPath(name), kept); }, false},
      {"CreateNamed", [&](auto& name, auto& kept) { return file.CreateNamed("C:\\", name, kept); }, false},
      {"text writer", [&](auto& name, auto& kept) { return writer.Create(dosPath(name), kept); }, true},
      {"text writer, host path", [&](auto& name, auto& kept) { return writer.CreateHost(hostPath(name), kept); },
       true},
  };
  for (const auto& v : variants) {
    SCOPED_TRACE(v.what);
    // Restores the start for each variant: the one before emptied OTHER.TXT and made NEW.TXT.
    tree.File("c/OTHER.TXT", "other");
    ::unlink(tree.Path("c/NEW.TXT").c_str());
    std::vector<std::string> asked;  // both files as they were when asked
    // True means the opened file is one to keep, and the create must then be refused. The file
    // contents are read inside the callback because a check after the create could not tell
    // whether emptying came before or after the question.
    const TKeptFiles kept = [&](const TBlockFile& opened) {
      asked.push_back(tree.Read("c/TABLE.DBF") + "|" + tree.Read("c/OTHER.TXT"));
      return opened.IsSameFile(held);
    };
    for (const char* name : {"HARD.TXT", "TABLE.DBF"}) {
      EXPECT_EQ(v.create(name, kept), dosAccessDenied) << name;
      // A refusal must also let go of whatever the object had open from the previous variant, not
      // just of the file it refused.
      EXPECT_FALSE(v.text ? writer.IsOpen() : file.IsOpen()) << name;
    }
    EXPECT_EQ(v.create("OTHER.TXT", kept), dosOk);
    EXPECT_EQ(v.create("NEW.TXT", kept), dosOk);
    EXPECT_TRUE(v.text ? writer.IsOpen() : file.IsOpen());
    // One entry for each create, in order: HARD.TXT, TABLE.DBF and OTHER.TXT find both files
    // whole. By the time NEW.TXT is asked about, the create before it has emptied OTHER.TXT, hence
    // "table|".
    EXPECT_EQ(asked, (std::vector<std::string>{"table|other", "table|other", "table|other", "table|"}));
    EXPECT_EQ(tree.Read("c/TABLE.DBF"), "table");
    EXPECT_EQ(tree.Read("c/OTHER.TXT"), "");
    EXPECT_TRUE(tree.Exists("c/NEW.TXT"));
  }
}

TEST(Writers, LockKeepsASecondOpenOff) {
  TTempTree tree;
  tree.File("c/TABLE.DBF", "x");
  TScopedDrives drives("C=" + tree.Path("c"));
  // All four handles belong to one process, so the lock has to tell handles apart. Classic fcntl
  // record locks belong to the process and would not conflict here.
  TBlockFile first, second, reader, otherReader;
  ASSERT_EQ(first.Open("C:\\TABLE.DBF", OpenMode::ReadWrite), dosOk);
  ASSERT_EQ(first.Lock(), dosOk);
  ASSERT_EQ(second.Open("C:\\TABLE.DBF", OpenMode::ReadWrite), dosOk);
  // Opening is not refused, only locking, so a caller has to check the result of Lock as well as
  // that of Open.
  EXPECT_EQ(second.Lock(), dosLockViolation);
  ASSERT_EQ(reader.Open("C:\\TABLE.DBF", OpenMode::ReadOnly), dosOk);
  EXPECT_EQ(reader.Lock(), dosLockViolation);
  // Moving the handle keeps its lock; closing it lets the next one in.
  TBlockFile moved = std::move(first);
  // The lock must pass to moved together with the handle: had the move dropped it, second would
  // get its lock here.
  EXPECT_EQ(second.Lock(), dosLockViolation);
  ASSERT_EQ(moved.Close(), dosOk);
  EXPECT_EQ(reader.Lock(), dosOk);  // shared: keeps writers out, not readers
  ASSERT_EQ(otherReader.Open("C:\\TABLE.DBF", OpenMode::ReadOnly), dosOk);
  EXPECT_EQ(otherReader.Lock(), dosOk);
  // A handle opened ReadWrite asks for the lock alone, so even shared holders keep it off.
  EXPECT_EQ(second.Lock(), dosLockViolation);
  reader.Close();
  otherReader.Close();
  // The lock is free only after both readers have closed. Three refusals have left second open and
  // able to try again.
  EXPECT_EQ(second.Lock(), dosOk);
}

TEST(Writers, SameFileAsAnOpenOneUnderEverySpelling) {
  TTempTree tree;
  tree.File("c/BILDER/TABLE.DBF", "x");
  tree.File("c/OTHER.DBF", "y");
  tree.Link(tree.Path("c/BILDER/TABLE.DBF"), "c/SOFT.DBF");
  ASSERT_EQ(::link(tree.Path("c/BILDER/TABLE.DBF").c_str(), tree.Path("c/HARD.DBF").c_str()), 0);
  TScopedDrives drives("C=" + tree.Path("c"));
  TBlockFile table;
  ASSERT_EQ(table.Open("C:\\BILDER\\TABLE.DBF", OpenMode::ReadWrite), dosOk);
  // There is no directory OTHER, so the third spelling works only if ".." is resolved in the DOS
  // path before the host looks it up. SOFT.DBF must be followed to its target, while HARD.DBF
  // matches as the same inode.
  for (const char* same : {"C:\\BILDER\\TABLE.DBF", "c:/bilder/table.dbf", "C:\\OTHER\\..\\BILDER\\TABLE.DBF",
                           "C:\\SOFT.DBF", "C:\\HARD.DBF"})
    EXPECT_TRUE(table.IsSameFileAs(same)) << same;
  // Another file, a missing one, a directory, a drive that is not mapped and an empty name all
  // answer false.
  for (const char* other : {"C:\\OTHER.DBF", "C:\\MISSING.DBF", "C:\\BILDER", "Q:\\TABLE.DBF", ""})
    EXPECT_FALSE(table.IsSameFileAs(other)) << other;
  TBlockFile closed;
  // With nothing open there is nothing to match, even when the path names an existing file.
  EXPECT_FALSE(closed.IsSameFileAs("C:\\BILDER\\TABLE.DBF"));
  // Two handles, compared by what they have open.
  TBlockFile hard, other;
  // Opened ReadOnly while table is ReadWrite: the mode plays no part in the comparison.
  ASSERT_EQ(hard.Open("C:\\HARD.DBF", OpenMode::ReadOnly), dosOk);
  ASSERT_EQ(other.Open("C:\\OTHER.DBF", OpenMode::ReadOnly), dosOk);
  EXPECT_TRUE(table.IsSameFile(hard));
  EXPECT_FALSE(table.IsSameFile(other));
  EXPECT_FALSE(table.IsSameFile(closed));
  // A closed handle is not the same file even as itself, so two closed handles never pass for a
  // match.
  EXPECT_FALSE(closed.IsSameFile(closed));
}

}  // namespace
}  // namespace dos
