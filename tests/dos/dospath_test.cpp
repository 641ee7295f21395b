/*
 * Checks the three stages a DOS path goes through: splitting the text into drive, flags and parts,
 * resolving dots against a current directory, and expanding to a full upper-case path. The first
 * two stages work on plain values, while expansion needs configured drives and a current directory
 * on each. Each stage is driven by a table of inputs and expected results.
 */
#include <gtest/gtest.h>

#include "dos/curdir.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/paths.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TScopedDrives;
using testing::TTempTree;

TEST(DosPath, ParsesDrivesSeparatorsAndComponents) {
  struct Case {
    const char* text;
    char drive;
    bool absolute, trailing;
    std::vector<std::string> parts;
  };
  // Drive 0 means that the text named no drive. Parsing keeps dots and the letter case of the
  // parts; only the drive letter is raised, as a:/urlaub/ shows.
  const Case cases[] = {
      {"C:\\BILDER\\FOTO.GIF", 'C', true, false, {"BILDER", "FOTO.GIF"}},
      {"a:/urlaub/", 'A', true, true, {"urlaub"}},
      {"C:BILDER", 'C', false, false, {"BILDER"}},
      {"FOTO.GIF", 0, false, false, {"FOTO.GIF"}},
      {"\\", 0, true, true, {}},
      {"D:", 'D', false, false, {}},
      {"..\\X", 0, false, false, {"..", "X"}},
      {"", 0, false, false, {}},
  };
  for (const Case& c : cases) {
    TDosPath path;
    ASSERT_EQ(ParseDosPath(c.text, path), dosOk) << c.text;
    EXPECT_EQ(path.drive, c.drive) << c.text;
    EXPECT_EQ(path.absolute, c.absolute) << c.text;
    EXPECT_EQ(path.trailingSeparator, c.trailing) << c.text;
    EXPECT_EQ(path.parts, c.parts) << c.text;
  }
}

TEST(DosPath, RejectsMalformedPaths) {
  for (const char* text : {"C:\\A\\\\B", "1:\\A", "CC:\\", "C:\\A:B", "C:\\A\tB", "\\\\SERVER"}) {
    TDosPath path;
    EXPECT_EQ(ParseDosPath(text, path), dosPathNotFound) << text;
  }
}

TEST(DosPath, NormalisesDotsAgainstTheCurrentDirectory) {
  struct Case {
    const char* text;
    int result;
    std::vector<std::string> upper;
  };
  // Relative inputs start here: for ..\x the dots drop URLAUB and X is added, giving BILDER, X.
  // Three levels up from these two parts would pass the root, which is an error.
  const std::vector<std::string> current = {"BILDER", "URLAUB"};
  const Case cases[] = {
      {"foto.gif", dosOk, {"BILDER", "URLAUB", "FOTO.GIF"}},
      {"..\\x", dosOk, {"BILDER", "X"}},
      {"\\.\\a\\.\\b\\..", dosOk, {"A"}},
      {"\\..", dosPathNotFound, {}},
      {"..\\..\\..", dosPathNotFound, {}},
      {"\\...", dosPathNotFound, {}},
      {"\\foto.", dosOk, {"FOTO"}},
  };
  for (const Case& c : cases) {
    TDosPath path;
    ASSERT_EQ(ParseDosPath(c.text, path), dosOk) << c.text;
    std::vector<TPathPart> parts;
    EXPECT_EQ(NormaliseDosPath(path, current, parts), c.result) << c.text;
    // The parts are compared only after success.
    if (c.result != dosOk) continue;
    std::vector<std::string> upper;
    for (const TPathPart& part : parts) upper.push_back(part.upper);
    EXPECT_EQ(upper, c.upper) << c.text;
  }
}

TEST(DosPath, ExpandsToFullUpperCasePaths) {
  TTempTree tree;
  tree.Dir("bilder/urlaub");
  // D: lies inside the tree of C: but has its own current directory, so d:x.txt expands from the
  // root of D: although C: stands in BILDER.
  TScopedDrives drives("C=" + tree.Root() + ";D=" + tree.Path("bilder"));
  ASSERT_EQ(ChDir("C:\\BILDER"), dosOk);
  struct Case {
    const char* text;
    int result;
    const char* full;
  };
  const Case cases[] = {
      {"foto.gif", dosOk, "C:\\BILDER\\FOTO.GIF"},
      {"urlaub\\", dosOk, "C:\\BILDER\\URLAUB\\"},
      {"..", dosOk, "C:\\"},
      {"\\a/b", dosOk, "C:\\A\\B"},
      {"d:x.txt", dosOk, "D:\\X.TXT"},
      {"C:", dosOk, "C:\\BILDER"},
      {"Q:\\X", dosPathNotFound, ""},
      {"..\\..", dosPathNotFound, ""},
  };
  for (const Case& c : cases) {
    std::string full;
    EXPECT_EQ(ExpandPath(c.text, full), c.result) << c.text;
    EXPECT_EQ(full, c.full) << c.text;
  }
  // FExpand still returns upper-case text for a drive that does not exist, where ExpandPath gives
  // an error and an empty string.
  EXPECT_EQ(FExpand("q:\\x"), "Q:\\X");
}

}  // namespace
}  // namespace dos
