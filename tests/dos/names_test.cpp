#include <gtest/gtest.h>

#include <algorithm>

#include "dos/blockfile.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "dos/shortname.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TScopedDrives;
using testing::TTempTree;

TEST(ShortNames, ValidNames) {
  for (const char* name : {"FOTO.GIF", "A", "12345678.123", "GRX_TEMP.$$$", "~1.TXT", "\x8E" "RGER"})
    EXPECT_TRUE(IsValidShortName(name)) << name;
  for (const char* name : {"", ".GIF", "FOTO.", "123456789", "A.1234", "A B", "A+B", "A.B.C",
                           "[X]", "A;B", "\x01"})
    EXPECT_FALSE(IsValidShortName(name)) << name;
}

// Each row: one directory's host names and the names DOS sees for them.
TEST(ShortNames, PresentsHostNames) {
  struct Case {
    std::vector<std::string> host;
    std::vector<std::string> presented;
  };
  const Case cases[] = {
      {{"foto.gif"}, {"FOTO.GIF"}},
      {{"Urlaub am Meer.bmp"}, {"URLAUB~1.BMP"}},
      // Names equal once upper-cased both lose their own name.
      {{"foto.gif", "Foto.gif"}, {"FOTO~2.GIF", "FOTO~1.GIF"}},
      // An alias never takes a name that is already there.
      {{"FOTOAL~1.GIF", "fotoalbum.gif"}, {"FOTOAL~1.GIF", "FOTOAL~2.GIF"}},
      {{"URLAUB~1.BMP", "Urlaub am Meer.bmp", "Urlaub an der See.bmp"},
       {"URLAUB~1.BMP", "URLAUB~2.BMP", "URLAUB~3.BMP"}},
      {{".bashrc", ".config"}, {"BASHRC~1", "CONFIG~1"}},
      {{"archive.tar.gz", "readme.markdown"}, {"ARCHIV~1.GZ", "README~1.MAR"}},
      // Not in CP437, not UTF-8: still an alias.
      {{"\xe6\x97\xa5\xe6\x9c\xac.gif", "caf\xe9.txt"}, {"~1.GIF", "CAF~1.TXT"}},
      {{"\xc3\xa4rger.txt"}, {"\x84RGER.TXT"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PresentNames(c.host), c.presented) << c.host[0];
}

TEST(ShortNames, NumbersBeyondNineShortenTheBase) {
  std::vector<std::string> host;
  for (int i = 0; i < 12; ++i) host.push_back("Urlaub am Meer " + std::to_string(100 + i) + ".bmp");
  std::vector<std::string> names = PresentNames(host);
  EXPECT_EQ(names[0], "URLAUB~1.BMP");
  EXPECT_EQ(names[8], "URLAUB~9.BMP");
  EXPECT_EQ(names[9], "URLAU~10.BMP");
  EXPECT_EQ(names[11], "URLAU~12.BMP");
}

TEST(ShortNames, AliasesDoNotDependOnListingOrder) {
  std::vector<std::string> host = {"b long name.txt", "a long name.txt", "A LONG NAME.TXT"};
  std::vector<std::string> reversed(host.rbegin(), host.rend());
  std::vector<std::string> names = PresentNames(host), again = PresentNames(reversed);
  std::reverse(again.begin(), again.end());
  EXPECT_EQ(names, again);
}

// Every presented name leads back to its own host file.
TEST(ShortNames, ResolveBackToTheirHostFiles) {
  TTempTree tree;
  const std::vector<std::string> hostNames = {
      "foto.gif", "Urlaub am Meer.bmp", "bild.pcx", "BILD.pcx", "\xe6\x97\xa5.gif",
      "caf\xe9.txt", ".hidden"};
  for (const std::string& name : hostNames) tree.File("pics/" + name, "content of " + name);
  TScopedDrives drives("C=" + tree.Root());
  TSearchRec rec;
  int found = 0;
  for (int r = FindFirst("C:\\PICS\\*.*", faAnyFile, rec); r == dosOk; r = FindNext(rec)) {
    if (rec.Attr & faDirectory) continue;
    ++found;
    TBlockFile file;
    ASSERT_EQ(file.Open("c:\\pics\\" + rec.Name, OpenMode::ReadOnly), dosOk) << rec.Name;
    std::string host;
    ASSERT_EQ(HostPathOf("C:\\PICS\\" + rec.Name, host), dosOk);
    std::string expected = "content of " + host.substr(host.rfind('/') + 1);
    std::string content(expected.size(), '\0');
    EXPECT_EQ(file.ReadAt(0, content.data(), content.size()), dosOk);
    EXPECT_EQ(content, expected) << rec.Name;
  }
  EXPECT_EQ(found, static_cast<int>(hostNames.size()));
  std::string host;
  ASSERT_EQ(HostPathOf("C:\\PICS\\URLAUB~1.BMP", host), dosOk);
  EXPECT_EQ(host, tree.Path("pics/Urlaub am Meer.bmp"));
}

}  // namespace
}  // namespace dos
