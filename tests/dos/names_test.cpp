#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "dos/blockfile.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "dos/shortname.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::kSharedAliasFiles;
using testing::NumberedAlias;
using testing::TScopedDrives;
using testing::TTempTree;

TEST(ShortNames, ValidNames) {
  for (const char* name : {"FOTO.GIF", "A", "12345678.123", "GRX_TEMP.$$$", "~1.TXT", "\x8E" "RGER"})
    EXPECT_TRUE(IsValidShortName(name)) << name;
  for (const char* name : {"", ".GIF", "FOTO.", "123456789", "A.1234", "A B", "A+B", "A.B.C",
                           "[X]", "A;B", "\x01"})
    EXPECT_FALSE(IsValidShortName(name)) << name;
}

// The published test values of 32-bit FNV-1a.
TEST(ShortNames, HashIsFnv1a) {
  EXPECT_EQ(HostNameHash(""), 0x811c9dc5u);
  EXPECT_EQ(HostNameHash("a"), 0xe40c292cu);
  EXPECT_EQ(HostNameHash("foobar"), 0xbf9cf968u);
}

// Each row: one directory's host names and the names DOS sees for them. The
// four characters after the base are the hash of the whole host name modulo
// 36^4 in base 36, worked out apart from the code.
TEST(ShortNames, PresentsHostNames) {
  struct Case {
    std::vector<std::string> host;
    std::vector<std::string> presented;
  };
  const Case cases[] = {
      {{"foto.gif"}, {"FOTO.GIF"}},
      {{"Leuchtturm.gif"}, {"LE8TE8~1.GIF"}},
      {{"Urlaub am Meer.bmp"}, {"URGWX0~1.BMP"}},
      // Names equal once upper-cased both lose their own name.
      {{"foto.gif", "Foto.gif"}, {"FONCC3~1.GIF", "FOW8R7~1.GIF"}},
      // An alias never takes a name that is already there.
      {{"FOZEIU~1.GIF", "fotoalbum.gif"}, {"FOZEIU~1.GIF", "FOZEIU~2.GIF"}},
      // Names with one alias: numbered in byte order, whatever the listing's.
      {{kSharedAliasFiles[2], kSharedAliasFiles[0], kSharedAliasFiles[1]},
       {"UR17AW~3.GIF", "UR17AW~1.GIF", "UR17AW~2.GIF"}},
      // A leading dot is no extension separator.
      {{".bashrc", ".config"}, {"BASMUW~1", "COXLO3~1"}},
      {{"archive.tar.gz", "readme.markdown"}, {"ARIBY7~1.GZ", "REKP1I~1.MAR"}},
      {{"x.jpeg", "+++.gif"}, {"XLJT5~1.JPE", "BB4S~1.GIF"}},
      // Not in CP437, not UTF-8: still an alias.
      {{"\xe6\x97\xa5\xe6\x9c\xac.gif", "caf\xe9.txt"}, {"W0O9~1.GIF", "CA92NE~1.TXT"}},
      {{"\xc3\xa4rger.txt"}, {"\x84RGER.TXT"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PresentNames(c.host), c.presented) << c.host[0];
  EXPECT_EQ(StableAlias("Leuchtturm.gif"), "LE8TE8~1.GIF");
  // The names the listing tests move aliases with.
  for (const auto* group : {&testing::kSharedAliasDirs, &kSharedAliasFiles})
    for (const std::string& name : *group) EXPECT_EQ(StableAlias(name), StableAlias(group->front())) << name;
}

TEST(ShortNames, NumbersBeyondNineShortenThePrefix) {
  // Real short names take ~1 to ~9 of the alias first.
  std::vector<std::string> host;
  for (int n = 1; n <= 9; ++n) host.push_back(NumberedAlias(kSharedAliasFiles[0], n));
  host.push_back(kSharedAliasFiles[0]);
  host.push_back(kSharedAliasFiles[1]);
  std::vector<std::string> names = PresentNames(host);
  EXPECT_EQ(names[8], "UR17AW~9.GIF");
  EXPECT_EQ(names[9], "UR17A~10.GIF");
  EXPECT_EQ(names[10], "UR17A~11.GIF");
}

TEST(ShortNames, AliasesDoNotDependOnListingOrder) {
  std::vector<std::string> host = {"b long name.txt", "a long name.txt", "A LONG NAME.TXT",
                                   kSharedAliasFiles[1], kSharedAliasFiles[0]};
  std::vector<std::string> reversed(host.rbegin(), host.rend());
  std::vector<std::string> names = PresentNames(host), again = PresentNames(reversed);
  std::reverse(again.begin(), again.end());
  EXPECT_EQ(names, again);
}

// A camera's card: 1,000 long names. Other names come, go and are renamed;
// a name keeps its alias unless another name of the directory shares it.
TEST(ShortNames, AliasesStayWhileOtherNamesComeAndGo) {
  uint32_t seed = 20240101;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  auto cameraName = [&] {
    char name[40];
    std::snprintf(name, sizeof name, "IMG_2024%02u%02u_%02u%02u%02u.jpg", 1 + next(12),
                  1 + next(28), next(24), next(60), next(60));
    return std::string(name);
  };
  std::set<std::string> taken;
  std::vector<std::string> pictures;
  while (pictures.size() < 1000)
    if (std::string name = cameraName(); taken.insert(name).second) pictures.push_back(name);
  std::vector<std::string> others;  // many sort before the pictures
  for (int i = 0; others.size() < 100; ++i) {
    const std::string kinds[] = {"Bild " + std::to_string(i) + ".jpg",
                                 "DSC_" + std::to_string(10000 + i) + ".JPG",
                                 "IMG_2023" + std::to_string(100000 + i) + ".jpg",
                                 "PXL_20240101_" + std::to_string(123456000 + i) + ".jpg"};
    if (std::string name = kinds[i % 4]; taken.insert(name).second) others.push_back(name);
  }

  // The aliases of a directory, by host name.
  auto present = [](const std::vector<std::string>& names) {
    std::map<std::string, std::string> byHost;
    std::vector<std::string> presented = PresentNames(names);
    std::set<std::string> distinct(presented.begin(), presented.end());
    EXPECT_EQ(distinct.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) byHost[names[i]] = presented[i];
    return byHost;
  };
  // How many names of a directory share their alias with another.
  auto sharing = [](const std::vector<std::string>& names) {
    std::map<std::string, int> count;
    for (const std::string& name : names) ++count[StableAlias(name)];
    std::set<std::string> shared;
    for (const std::string& name : names)
      if (count[StableAlias(name)] > 1) shared.insert(name);
    return shared;
  };

  const auto before = present(pictures);
  const std::set<std::string> sharedBefore = sharing(pictures);
  std::printf("[ aliases ] %zu of %zu camera names share their alias\n", sharedBefore.size(),
              pictures.size());
  EXPECT_LE(sharedBefore.size(), 2u);  // one pair in a thousand at most
  for (const std::string& name : pictures) {
    if (!sharedBefore.count(name)) {
      EXPECT_EQ(before.at(name), StableAlias(name)) << name;
    }
  }

  std::vector<std::string> added = pictures, removed, renamed = pictures;
  added.insert(added.end(), others.begin(), others.end());
  for (size_t i = 0; i < pictures.size(); ++i)
    if (i % 10 != 3) removed.push_back(pictures[i]);
  for (size_t i = 0; i < others.size(); ++i) renamed[i * 10 + 7] = others[i];
  const struct {
    const char* why;
    const std::vector<std::string>& names;
  } changes[] = {{"100 added", added}, {"100 removed", removed}, {"100 renamed", renamed}};
  for (const auto& change : changes) {
    SCOPED_TRACE(change.why);
    const auto after = present(change.names);
    const std::set<std::string> sharedAfter = sharing(change.names);
    int moved = 0;
    for (const auto& [host, alias] : after) {
      if (!before.count(host) || sharedBefore.count(host) || sharedAfter.count(host)) continue;
      moved += alias != before.at(host);
    }
    EXPECT_EQ(moved, 0);
    std::printf("[ aliases ] %s: %zu of %zu names share their alias\n", change.why,
                sharedAfter.size(), change.names.size());
  }
}

// Every presented name leads back to its own host file.
TEST(ShortNames, ResolveBackToTheirHostFiles) {
  TTempTree tree;
  const std::vector<std::string> hostNames = {
      "foto.gif", "Urlaub am Meer.bmp", "bild.pcx", "BILD.pcx", "\xe6\x97\xa5.gif",
      "caf\xe9.txt", ".hidden", kSharedAliasFiles[0], kSharedAliasFiles[1]};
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
  ASSERT_EQ(HostPathOf("C:\\PICS\\URGWX0~1.BMP", host), dosOk);
  EXPECT_EQ(host, tree.Path("pics/Urlaub am Meer.bmp"));
  ASSERT_EQ(HostPathOf("C:\\PICS\\UR17AW~2.GIF", host), dosOk);
  EXPECT_EQ(host, tree.Path("pics/" + kSharedAliasFiles[1]));
}

}  // namespace
}  // namespace dos
