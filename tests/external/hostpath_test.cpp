// The host path a viewer gets for a picture's DOS path: the file as the
// drive map finds it, or, when the disk is not there, the path as written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "dos/drives.h"
#include "dos/hostpath.h"
#include "support/apptest.h"

namespace {

TEST_F(AppTest, HostPathOfAPictureForAProgram) {
  const std::string a = AddDrive('A');
  mkdir((a + "/Urlaub 92").c_str(), 0755);
  WriteFile("../" + a.substr(a.rfind('/') + 1) + "/Urlaub 92/Meer.gif", "GIF89a");
  WriteFile("BILDER/foto.gif", "GIF89a");
  // A slot for removable media with nothing in it.
  const std::string slot = HostPath("media");
  MakeDir("media");
  AddDrive('B', slot + "/*");
  const struct {
    std::string dos, host;
  } cases[] = {
      {"A:\\URO2C1~1\\MEER.GIF", a + "/Urlaub 92/Meer.gif"},   // alias and case
      {"a:/uro2c1~1/meer.gif", a + "/Urlaub 92/Meer.gif"},
      {"C:\\BILDER\\FOTO.GIF", Root() + "/BILDER/foto.gif"},
      {"\\BILDER\\FOTO.GIF", Root() + "/BILDER/foto.gif"},       // the current drive
      {"C:\\BILDER\\NEU.GIF", Root() + "/BILDER/NEU.GIF"},       // no such file
      {"A:\\Fehlt\\Dort\\x.gif", a + "/Fehlt/Dort/x.gif"},       // no such directory
      {"A:\\A\\..\\B\\X.GIF", a + "/B/X.GIF"},
      {"B:\\X\\Y.GIF", "B:\\X\\Y.GIF"},                          // an empty slot
      {"Q:\\X\\Y.GIF", "Q:\\X\\Y.GIF"},                          // no such drive
      {"A:\\..\\..\\ETC\\PASSWD", "A:\\..\\..\\ETC\\PASSWD"},    // above the root
  };
  for (const auto& c : cases) EXPECT_EQ(dos::HostPathForProgram(c.dos), c.host) << c.dos;
}

TEST_F(AppTest, SameFileThroughEverySpelling) {
  WriteFile("BILDER/foto.gif", "GIF89a");
  WriteFile("BILDER/other.gif", "GIF89a");
  EXPECT_TRUE(dos::IsSameFile("C:\\BILDER\\FOTO.GIF", "c:/bilder/./foto.gif"));
  EXPECT_TRUE(dos::IsSameFile("C:\\BILDER\\FOTO.GIF", "\\BILDER\\..\\BILDER\\FOTO.GIF"));
  EXPECT_FALSE(dos::IsSameFile("C:\\BILDER\\FOTO.GIF", "C:\\BILDER\\OTHER.GIF"));
  EXPECT_FALSE(dos::IsSameFile("C:\\BILDER\\FOTO.GIF", "C:\\BILDER\\NEU.GIF"));
  EXPECT_FALSE(dos::IsSameFile("C:\\BILDER\\NEU.GIF", "C:\\BILDER\\NEU.GIF"));  // nothing there
}

}  // namespace
