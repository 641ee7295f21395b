// Symbolic links on a drive are followed only to a place under the root of
// the drive they were reached through. One that leads elsewhere (to a file
// or directory outside, by "../" or through another link, into another
// drive's root, nowhere outside) is no file: not listed, not found, not
// read; one that stays on the drive works as a file.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dos/blockfile.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/hostname.h"
#include "dos/linkbounds.h"
#include "dos/volume.h"
#include "dos_fixture.h"

namespace dos::testing {
namespace {

// The names a search of the pattern presents, in one detail.
std::set<std::string> Listed(const std::string& pattern, TFindDetail detail) {
  std::set<std::string> names;
  TSearchRec rec;
  for (int r = FindFirst(pattern, faAnyFile, rec, detail); r == dosOk; r = FindNext(rec))
    names.insert(rec.Name);
  return names;
}

const std::string kNotFound = ErrorText(dosFileNotFound);

// A medium A: beside a directory outside it and a second drive B:; C: is
// the directory holding them all.
class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.File("outside/secret.gif", "SECRET");
    tree.File("outside/dir/inner.gif", "INNER");
    tree.File("a/own.gif", "OWN");
    tree.File("a/sub/deep.gif", "DEEP");
    tree.File("b/other.gif", "OTHER");
    tree.Link(tree.Path("a"), "alias-of-a");
    tree.Link(tree.Path("a/own.gif"), "outside/back.gif");
  }
  TTempTree tree;
};

TEST_F(LinksTest, OnlyLinksThatStayOnTheDriveAreFiles) {
  const struct {
    const char* link;  // below a/
    std::string target;
    std::string read;    // what reading it through A: gives
    std::string readOnC; // ... and through C:, whose root holds all of it
  } cases[] = {
      {"OUT1.GIF", tree.Path("outside/secret.gif"), kNotFound, "SECRET"},
      {"OUT2.GIF", "../outside/secret.gif", kNotFound, "SECRET"},
      {"sub/OUT3.GIF", "../../outside/secret.gif", kNotFound, "SECRET"},
      {"OUT4.GIF", "sub/../../outside/secret.gif", kNotFound, "SECRET"},
      {"OUT5.GIF", tree.Path("b/other.gif"), kNotFound, "OTHER"},  // another drive's root
      {"OUT6.GIF", tree.Path("outside/missing.gif"), kNotFound, kNotFound},  // dangling
      {"OUT7.GIF", "/etc/passwd", kNotFound, kNotFound},
      {"OUT8.GIF", "OUT1.GIF", kNotFound, "SECRET"},  // a link to one that leaves
      {"IN1.GIF", "own.gif", "OWN", "OWN"},
      {"IN2.GIF", tree.Path("a/sub/deep.gif"), "DEEP", "DEEP"},
      {"sub/IN3.GIF", "../own.gif", "OWN", "OWN"},
      {"IN4.GIF", tree.Path("alias-of-a/own.gif"), "OWN", "OWN"},  // through a link to the root
      {"IN5.GIF", tree.Path("outside/back.gif"), "OWN", "OWN"},    // out and back: ends on A:
      {"IN6.GIF", "sub/./../own.gif", "OWN", "OWN"},
      {"IN7.GIF", "gone.gif", kNotFound, kNotFound},  // dangling, on the drive: a file
  };
  for (const auto& c : cases) tree.Link(c.target, std::string("a/") + c.link);
  tree.Link(tree.Path("outside/dir"), "a/OUTDIR");
  TScopedDrives drives("A=" + tree.Path("a") + ";B=" + tree.Path("b") + ";C=" + tree.Root());

  std::set<std::string> staying = {"OWN.GIF", "SUB"};
  for (const auto& c : cases) {
    const std::string link = c.link;
    SCOPED_TRACE(link);
    std::string dosPath = "A:\\" + link;
    for (char& ch : dosPath)
      if (ch == '/') ch = '\\';
    const bool stays = link.starts_with("IN") || link.starts_with("sub/IN");
    EXPECT_EQ(ReadDos(dosPath), c.read);
    TSearchRec rec;
    EXPECT_EQ(FindFirst(dosPath, faAnyFile, rec), stays ? dosOk : dosNoMoreFiles);
    std::string hostName;
    EXPECT_EQ(HostNameOf(dosPath, hostName), stays ? dosOk : dosFileNotFound);
    if (stays && link.find('/') == std::string::npos) staying.insert(link);
    EXPECT_EQ(ReadDos("C:\\A\\" + dosPath.substr(3)), c.readOnC);
  }
  for (TFindDetail detail : {TFindDetail::Full, TFindDetail::NamesOnly}) {
    EXPECT_EQ(Listed("A:\\*.*", detail), staying);
    EXPECT_EQ(Listed("A:\\SUB\\*.*", detail), (std::set<std::string>{".", "..", "DEEP.GIF", "IN3.GIF"}));
  }
  // A link to a directory is never followed, on or off the drive.
  TSearchRec rec;
  EXPECT_EQ(FindFirst("A:\\OUTDIR\\*.*", faAnyFile, rec), dosPathNotFound);
  EXPECT_EQ(ReadDos("A:\\OUTDIR\\INNER.GIF"), ErrorText(dosPathNotFound));
  // Nor is a link off the drive there to be deleted (writers meet the link
  // itself under its name and refuse it, see writers_test).
  EXPECT_EQ(DeleteFile("A:\\OUT1.GIF"), dosFileNotFound);
  EXPECT_TRUE(tree.Exists("a/OUT1.GIF"));
  EXPECT_EQ(tree.Read("outside/secret.gif"), "SECRET");
}

// A media slot's drive ends at the medium found there: a link to the
// medium beside it leaves the drive.
TEST_F(LinksTest, ASlotDriveEndsAtItsMedium) {
  tree.File("slot/M1/own.gif", "M1");
  tree.File("slot/M2/their.gif", "M2");
  tree.Link("../M2/their.gif", "slot/M1/TO2.GIF");
  tree.Link("own.gif", "slot/M1/SELF.GIF");
  TScopedDrives drives("A=" + tree.Path("slot") + "/*");
  EXPECT_EQ(ReadDos("A:\\TO2.GIF"), kNotFound);
  EXPECT_EQ(ReadDos("A:\\SELF.GIF"), "M1");
  // M1 is the volume entry: the medium's name is its label.
  EXPECT_EQ(Listed("A:\\*.*", TFindDetail::NamesOnly), (std::set<std::string>{"M1", "OWN.GIF", "SELF.GIF"}));
}

// The label file is the medium's own: one that leads off it gives no label.
TEST_F(LinksTest, ALabelFileOffTheDriveIsNone) {
  tree.File("outside/label", "GEHEIM\n");
  tree.Link(tree.Path("outside/label"), "a/.volume-label");
  tree.File("b/label", "FOTOS1\n");
  tree.Link("label", "b/.volume-label");
  TScopedDrives drives("A=" + tree.Path("a") + ";B=" + tree.Path("b"));
  const TLabelSources none{tree.Path("no-by-label"), tree.Path("no-mountinfo")};
  EXPECT_EQ(VolumeLabelOfRoot(tree.Path("a"), "", none), "");
  EXPECT_EQ(VolumeLabelOfRoot(tree.Path("b"), "", none), "FOTOS1");
}

TEST(LinkBounds, WhereAPathLeads) {
  TTempTree tree;
  tree.File("d/f.gif");
  tree.Link("d", "toD");
  tree.Link("toD/f.gif", "toF");
  tree.Link("missing/x.gif", "dangling");
  tree.Link("loop2", "loop1");
  tree.Link("loop1", "loop2");
  const std::string real = RealHostPath(tree.Root());
  ASSERT_FALSE(real.empty());
  const struct {
    std::string path, leads;
  } cases[] = {
      {tree.Path("toF"), real + "/d/f.gif"},
      {tree.Path("toD/./f.gif"), real + "/d/f.gif"},
      {tree.Path("toD/../d"), real + "/d"},
      {tree.Path("dangling"), real + "/missing/x.gif"},
      {tree.Path("missing/../d/f.gif"), real + "/d/f.gif"},
      {tree.Path("loop1"), ""},
      {"relative/path", ""},
      {"/", "/"},
      {"/..", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathLeadsTo(c.path), c.leads) << c.path;
  EXPECT_TRUE(IsBelowHostDir("/a/b", "/a"));
  EXPECT_TRUE(IsBelowHostDir("/a", "/a"));
  EXPECT_FALSE(IsBelowHostDir("/ab", "/a"));
  EXPECT_TRUE(IsBelowHostDir("/x", "/"));
}

}  // namespace
}  // namespace dos::testing
