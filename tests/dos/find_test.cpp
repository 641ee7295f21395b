/*
 * Checks directory searches from the pattern to the delivered records: wildcard matching,
 * attributes and masks, which host entries are shown, error codes and packed times. Apart from the
 * wildcard and time tests, each builds a scratch tree, maps drives onto it and runs FindFirst,
 * then FindNext until a code other than dosOk comes back. The search state lives in the
 * TSearchRec, so one record serves one search at a time and nested searches need one each.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "dos/errors.h"
#include "dos/find.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TScopedDrives;
using testing::TTempTree;

// Name -> attribute of everything a search delivers.
std::map<std::string, int> Search(const std::string& pattern, uint8_t mask, int* first = nullptr) {
  // The map forgets the order of delivery and merges equal names, so tests that care about order
  // loop by themselves. The optional first receives the code of FindFirst, which tells an empty
  // result from a bad path.
  std::map<std::string, int> found;
  TSearchRec rec;
  int r = FindFirst(pattern, mask, rec);
  if (first) *first = r;
  for (; r == dosOk; r = FindNext(rec)) found[rec.Name] = rec.Attr;
  return found;
}

TEST(Wildcards, MatchNameAndExtensionSeparately) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // Name and extension are matched apart, so * alone does not match FOTO.GIF and *. takes only
  // names without an extension. A ? also matches the end of a part: FOTO?.GIF takes FOTO.GIF and
  // FOTO1.GIF but not FOTO12.GIF. Whatever follows a * in a part is ignored, which is why F*X.GIF
  // matches FOTO.GIF.
  const Case cases[] = {
      {"*.*", "FOTO.GIF", true},        {"*.*", "README", true},
      {"*.GIF", "FOTO.GIF", true},      {"*.GIF", "FOTO.GIX", false},
      {"*", "README", true},            {"*", "FOTO.GIF", false},
      {"FOTO?.GIF", "FOTO.GIF", true},  {"FOTO?.GIF", "FOTO1.GIF", true},
      {"FOTO?.GIF", "FOTO12.GIF", false}, {"F*.G*", "FOTO.GIF", true},
      {"F*X.GIF", "FOTO.GIF", true},    {"foto.gif", "FOTO.GIF", true},
      {"*.", "README", true},           {"*.", "FOTO.GIF", false},
      {"????????.???", "12345678.123", true}, {"?.*", "AB.C", false},
      {"*.*", ".", true},               {"*.*", "..", true},
      {"*.GIF", "..", false},           {"..", "..", true},
      {"", "FOTO.GIF", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Find, AttributesAndMasks) {
  TTempTree tree;
  tree.File("foto.gif", "12345");
  tree.File(".versteckt.gif");
  tree.File("nurlesen.txt");
  chmod(tree.Path("nurlesen.txt").c_str(), 0444);
  tree.Dir("sub");
  TScopedDrives drives("C=" + tree.Root());

  auto all = Search("C:\\*.*", faAnyFile & ~faVolumeID);
  // Read-only follows from whether this user may write the file, not from the mode bits alone.
  // Root may write in spite of 0444, so the expected attribute depends on the effective user. The
  // leading dot of .versteckt.gif becomes the hidden attribute and its alias starts without it.
  const std::map<std::string, int> expected = {
      {"FOTO.GIF", faArchive},
      {"VERSTE~1.GIF", faArchive | faHidden},
      {"NURLESEN.TXT", faArchive | (geteuid() == 0 ? 0 : faReadOnly)},
      {"SUB", faDirectory},
  };
  EXPECT_EQ(all, expected);
  // Without the hidden and directory bits only the ordinary files come.
  auto plain = Search("C:\\*.*", 0);
  EXPECT_EQ(plain.count("FOTO.GIF"), 1u);
  // The read-only file comes although its bit is not in the mask; that attribute does not filter.
  EXPECT_EQ(plain.count("NURLESEN.TXT"), 1u);
  EXPECT_EQ(plain.size(), 2u);

  TSearchRec rec;
  ASSERT_EQ(FindFirst("c:\\foto.gif", faAnyFile, rec), dosOk);
  EXPECT_EQ(rec.Size, 5u);
  EXPECT_GE(UnpackDosTime(rec.Time).year, 2020);
}

TEST(Find, NamesOnlySearchSkipsTheDetails) {
  TTempTree tree;
  tree.File("sub/foto.gif", "12345");
  tree.File("sub/.hidden");
  tree.Dir("sub/deeper");
  TScopedDrives drives("C=" + tree.Root());
  std::map<std::string, int> found;
  TSearchRec rec;
  // Size and Time stay 0 in this mode although the file has five bytes. The attributes checked
  // here, archive, hidden and directory, are still filled in.
  for (int r = FindFirst("C:\\SUB\\*.*", faAnyFile, rec, TFindDetail::NamesOnly); r == dosOk;
       r = FindNext(rec)) {
    found[rec.Name] = rec.Attr;
    EXPECT_EQ(rec.Size, 0u);
    EXPECT_EQ(rec.Time, 0u);
  }
  EXPECT_EQ(found, (std::map<std::string, int>{{".", faDirectory},
                                               {"..", faDirectory},
                                               {"FOTO.GIF", faArchive},
                                               {"HIDDEN~1", faArchive | faHidden},
                                               {"DEEPER", faDirectory}}));
}

TEST(Find, DotEntriesBelowTheRootOnly) {
  TTempTree tree;
  tree.File("sub/a.txt");
  TScopedDrives drives("C=" + tree.Root());
  auto sub = Search("C:\\SUB\\*.*", faAnyFile);
  EXPECT_EQ(sub, (std::map<std::string, int>{{".", faDirectory}, {"..", faDirectory}, {"A.TXT", faArchive}}));
  // The root is searched with the directory bit set, so the dot entries are missing because it is
  // the root and not because of the mask.
  auto root = Search("C:\\*.*", faDirectory);
  EXPECT_EQ(root.count("."), 0u);
  EXPECT_EQ(root.count(".."), 0u);
  TSearchRec rec;
  ASSERT_EQ(FindFirst("C:\\SUB\\*.*", faDirectory, rec), dosOk);
  EXPECT_EQ(rec.Name, ".");  // "." and ".." come first, as on DOS
}

TEST(Find, SymbolicLinksToDirectoriesAreNotListed) {
  TTempTree tree;
  tree.File("real/bild.pcx");
  tree.File("ziel.gif", "x");
  tree.Link(tree.Path("real"), "real/loop");  // would recurse for ever
  tree.Link(tree.Path("ziel.gif"), "real/link.gif");
  tree.Link(tree.Path("nowhere"), "real/dangling.gif");
  TScopedDrives drives("C=" + tree.Root());
  auto found = Search("C:\\REAL\\*.*", faAnyFile);
  // Only the link to a directory is left out. Links to files are listed, and so is one whose
  // target does not exist.
  EXPECT_EQ(found.count("LOOP"), 0u);
  EXPECT_EQ(found.count("LINK.GIF"), 1u);
  EXPECT_EQ(found.count("DANGLING.GIF"), 1u);
  EXPECT_EQ(found.count("BILD.PCX"), 1u);
  int first = 0;
  // The link cannot be entered by name either, so a walk cannot get into the loop that way.
  Search("C:\\REAL\\LOOP\\*.*", faAnyFile, &first);
  EXPECT_EQ(first, dosPathNotFound);
}

// FIFOs, sockets and devices hold no data DOS would know: neither they nor
// links to them are presented, in either detail, nor under their names.
TEST(Find, SpecialFilesAndLinksToThemAreNotListed) {
  TTempTree tree;
  tree.File("bild.gif", "GIF89a");
  ASSERT_EQ(mkfifo(tree.Path("pipe.gif").c_str(), 0644), 0);
  const int server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = tree.Path("sock.pcx");
  // The path must be strictly shorter than the array, because strcpy also writes the terminating
  // zero.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  // Binding creates the socket's entry in the directory; no connection is needed for the test.
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  tree.Link("/dev/null", "null.bmp");
  tree.Link(tree.Path("pipe.gif"), "topipe.gif");
  TScopedDrives drives("C=" + tree.Root());
  for (TFindDetail detail : {TFindDetail::Full, TFindDetail::NamesOnly}) {
    std::vector<std::string> names;
    TSearchRec rec;
    for (int r = FindFirst("C:\\*.*", faAnyFile, rec, detail); r == dosOk; r = FindNext(rec))
      names.push_back(rec.Name);
    EXPECT_EQ(names, std::vector<std::string>{"BILD.GIF"});
  }
  // Asking for the exact name takes a different pattern from the listing above, but the entry must
  // stay out of sight here too. The directory exists, so the code is dosNoMoreFiles and not a path
  // error.
  for (const char* name : {"C:\\PIPE.GIF", "C:\\SOCK.PCX", "C:\\NULL.BMP", "C:\\TOPIPE.GIF"}) {
    TSearchRec rec;
    EXPECT_EQ(FindFirst(name, faAnyFile, rec), dosNoMoreFiles) << name;
  }
  close(server);
}

// Search records nest: the outer search goes on after an inner one ends.
TEST(Find, RecursiveSearchesKeepTheirOwnState) {
  TTempTree tree;
  tree.File("A.GIF");
  tree.File("sub/B.GIF");
  tree.File("sub/deep/C.GIF");
  tree.File("z.gif");
  TScopedDrives drives("C=" + tree.Root());
  std::vector<std::string> files;
  // A std::function gives the lambda a name it can call itself by. Each level has its own search
  // record on the stack.
  std::function<void(const std::string&)> walk = [&](const std::string& dir) {
    TSearchRec rec;
    for (int r = FindFirst(dir + "*.*", faAnyFile, rec); r == dosOk; r = FindNext(rec)) {
      if (rec.Attr & faDirectory) {
        // Without this test the walk would enter the directory itself or its parent again and
        // never end.
        if (rec.Name != "." && rec.Name != "..") walk(dir + rec.Name + "\\");
      } else {
        files.push_back(dir + rec.Name);
      }
    }
  };
  walk("C:\\");
  // Z.GIF after the files of SUB shows that the search of the root went on where it had stopped.
  EXPECT_EQ(files, (std::vector<std::string>{"C:\\A.GIF", "C:\\SUB\\B.GIF", "C:\\SUB\\DEEP\\C.GIF",
                                             "C:\\Z.GIF"}));
}

TEST(Find, BadInputGivesDosCodes) {
  TTempTree tree;
  tree.File("dir/file.txt");
  tree.Dir("media");
  TScopedDrives drives("C=" + tree.Root() + ";A=" + tree.Path("media") + "/*");
  const std::string longName(255, 'x');
  struct Case {
    std::string pattern;
    int result;
  };
  // A fault in the directory part gives dosPathNotFound, while a last part that matches nothing
  // gives dosNoMoreFiles. The same 255-letter name therefore has two results, depending on where
  // it stands. Wildcards are refused in the directory part, and a control character is a path
  // error even in the last part.
  const Case cases[] = {
      {"C:\\DIR\\*.*", dosOk},
      {"C:\\DIR\\*.GIF", dosNoMoreFiles},
      {"C:\\MISSING\\*.*", dosPathNotFound},
      {"C:\\DIR\\\\*.*", dosPathNotFound},
      {"C:\\..\\*.*", dosPathNotFound},
      {"C:\\D*\\*.*", dosPathNotFound},
      {"C:\\DIR\\FILE.TXT\\*.*", dosPathNotFound},
      {"C:\\" + longName + "\\*.*", dosPathNotFound},
      {"C:\\DIR\\" + longName, dosNoMoreFiles},
      {"Q:\\*.*", dosPathNotFound},
      {"A:\\*.*", dosPathNotFound},  // slot without a medium
      {"C:\\DIR\\", dosNoMoreFiles},
      {std::string("C:\\\x01"), dosPathNotFound},
  };
  for (const Case& c : cases) {
    TSearchRec rec;
    EXPECT_EQ(FindFirst(c.pattern, faAnyFile, rec), c.result) << c.pattern.substr(0, 40);
    if (c.result != dosOk) {
      // A record left by a failed FindFirst can still be passed to FindNext, which just reports
      // the end.
      EXPECT_EQ(FindNext(rec), dosNoMoreFiles);
    }
  }
}

TEST(Find, ExhaustedSearchStaysExhausted) {
  TTempTree tree;
  tree.File("one.txt");
  TScopedDrives drives("C=" + tree.Root());
  TSearchRec rec;
  ASSERT_EQ(FindFirst("C:\\*.*", faAnyFile, rec), dosOk);
  EXPECT_EQ(FindNext(rec), dosNoMoreFiles);
  EXPECT_EQ(FindNext(rec), dosNoMoreFiles);
}

TEST(DosTime, PacksAndUnpacks) {
  TDateTime t;
  t.year = 1992;
  t.month = 7;
  t.day = 14;
  t.hour = 13;
  t.minute = 45;
  t.second = 31;
  uint32_t packed = PackDosTime(t);
  // The year is stored from 1980, so 1992 becomes 12, and seconds are stored in pairs: 31 becomes
  // 15 and unpacks as 30.
  EXPECT_EQ(packed, (12u << 25 | 7u << 21 | 14u << 16 | 13u << 11 | 45u << 5 | 15u));
  TDateTime back = UnpackDosTime(packed);
  EXPECT_EQ(back.year, 1992);
  EXPECT_EQ(back.second, 30);
  t.year = 1970;
  // Years before 1980 have no packed form, so 1970 is raised to 1980.
  EXPECT_EQ(UnpackDosTime(PackDosTime(t)).year, 1980);
}

}  // namespace
}  // namespace dos
