// Files under their host names: the host name behind a DOS path, the DOS
// path a host name has or will have in a directory, and a file created under
// a host name through the layer.
#include <gtest/gtest.h>

#include <string>

#include "dos/blockfile.h"
#include "dos/curdir.h"
#include "dos/errors.h"
#include "dos/hostname.h"
#include "dos/shortname.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::kSharedAliasFiles;
using testing::NumberedAlias;
using testing::ReadDos;
using testing::TScopedDrives;
using testing::TTempTree;

TEST(HostNames, BehindADosPath) {
  TTempTree tree;
  tree.File("bilder/Urlaub am Meer.bmp");
  tree.File("bilder/foto.gif");
  TScopedDrives drives("C=" + tree.Root());
  const struct {
    std::string dosPath;
    int error;
    std::string hostName;
  } cases[] = {
      {"C:\\BILDER\\URGWX0~1.BMP", dosOk, "Urlaub am Meer.bmp"},
      {"c:/bilder/foto.gif", dosOk, "foto.gif"},
      {"C:\\BILDER", dosOk, "bilder"},
      {"C:\\BILDER\\FEHLT.GIF", dosFileNotFound, ""},
      {"C:\\FEHLT\\FOTO.GIF", dosPathNotFound, ""},
      {"C:\\", dosFileNotFound, ""},
  };
  for (const auto& c : cases) {
    std::string hostName = "?";
    EXPECT_EQ(HostNameOf(c.dosPath, hostName), c.error) << c.dosPath;
    EXPECT_EQ(hostName, c.hostName) << c.dosPath;
  }
}

// What DosPathOfHostName foretells for a new name is what the directory
// presents once the file is created under it.
TEST(HostNames, DosPathBeforeAndAfterTheFileIsThere) {
  TTempTree tree;
  tree.File("ziel/FOTO.GIF", "upper");
  tree.File("ziel/" + kSharedAliasFiles[1], "shared");
  tree.File("ziel/Urlaub am Meer.bmp", "old");
  tree.File("leer/.keep");
  TScopedDrives drives("C=" + tree.Root());
  ASSERT_EQ(ChDir("C:\\ZIEL"), dosOk);
  const struct {
    std::string dir, hostName, dosPath;
  } cases[] = {
      {"C:\\ZIEL\\", "Urlaub am Meer.bmp", "C:\\ZIEL\\URGWX0~1.BMP"},  // there already
      {"C:\\ZIEL", "Leuchtturm.gif", "C:\\ZIEL\\LE8TE8~1.GIF"},
      {"C:", "neu.gif", "C:\\ZIEL\\NEU.GIF"},                           // the current directory
      {"..\\LEER", "neu.gif", "C:\\LEER\\NEU.GIF"},
      // Beside FOTO.GIF neither keeps its own name.
      {"C:\\ZIEL", "foto.gif", "C:\\ZIEL\\FONCC3~1.GIF"},
      // A name sharing the alias of one there, and sorting after it.
      {"C:\\ZIEL", kSharedAliasFiles[2], "C:\\ZIEL\\" + NumberedAlias(kSharedAliasFiles[0], 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir + " " + c.hostName);
    std::string before, after;
    ASSERT_EQ(DosPathOfHostName(c.dir, c.hostName, before), dosOk);
    EXPECT_EQ(before, c.dosPath);
    TBlockFile file;
    ASSERT_EQ(file.CreateNamed(c.dir, c.hostName), dosOk);
    ASSERT_EQ(file.WriteAt(0, "new", 3), dosOk);
    ASSERT_EQ(file.Close(), dosOk);
    EXPECT_EQ(ReadDos(before), "new");
    ASSERT_EQ(DosPathOfHostName(c.dir, c.hostName, after), dosOk);
    EXPECT_EQ(after, before);
  }
  EXPECT_EQ(tree.Read("ziel/Urlaub am Meer.bmp"), "new");  // replaced
  EXPECT_EQ(tree.Read("ziel/FOTO.GIF"), "upper");
  EXPECT_EQ(tree.Read("ziel/foto.gif"), "new");
}

TEST(HostNames, OnlyPlainNamesInExistingDirectories) {
  TTempTree tree;
  tree.Dir("ziel/Ordner");
  tree.File("anderswo.gif", "keep");
  tree.Link(tree.Path("anderswo.gif"), "ziel/Verweis.gif");
  TScopedDrives drives("C=" + tree.Root());
  const struct {
    std::string dir, hostName;
    int error;
  } cases[] = {
      {"C:\\ZIEL", "", dosPathNotFound},
      {"C:\\ZIEL", ".", dosPathNotFound},
      {"C:\\ZIEL", "..", dosPathNotFound},
      {"C:\\ZIEL", "sub/x.gif", dosPathNotFound},
      {"C:\\ZIEL", std::string("a\0b", 3), dosPathNotFound},
      {"C:\\FEHLT", "x.gif", dosPathNotFound},
      {"Q:\\", "x.gif", dosPathNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir + " " + c.hostName);
    std::string dosPath = "?";
    EXPECT_EQ(DosPathOfHostName(c.dir, c.hostName, dosPath), c.error);
    EXPECT_EQ(dosPath, "");
    TBlockFile file;
    EXPECT_EQ(file.CreateNamed(c.dir, c.hostName), c.error);
    EXPECT_FALSE(file.IsOpen());
  }
  // A directory of that name is not made a file.
  TBlockFile file;
  EXPECT_EQ(file.CreateNamed("C:\\ZIEL", "Ordner"), dosAccessDenied);
  // Nor is a file written through a link under the name.
  EXPECT_EQ(file.CreateNamed("C:\\ZIEL", "Verweis.gif"), dosAccessDenied);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(tree.Read("anderswo.gif"), "keep");
}

}  // namespace
}  // namespace dos
