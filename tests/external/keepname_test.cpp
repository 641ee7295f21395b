// A copy that keeps the picture's own host name: where it goes, and that a
// failed or refused copy leaves nothing under that name.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "dos/paths.h"
#include "external/copy.h"
#include "support/apptest.h"
#include "support/childrun.h"

namespace {

class KeepNameTest : public AppTest {
 protected:
  TCopyOutcome Copy(const std::string& source, const std::string& target) {
    const TCopyDestination destination = HostNamedDestination(target, source);
    return CopyFileInBlocks(source, destination.path, [](int) {}, {}, destination.hostName);
  }
};

TEST_F(KeepNameTest, DestinationUnderTheHostName) {
  WriteFile("A/Leuchtturm.gif", "l");
  WriteFile("A/foto.gif", "f");
  WriteFile("ZIEL/Leuchtturm.gif", "old");
  WriteFile("ZIEL/FOTO.GIF", "upper");
  MakeDir("LEER");
  const struct {
    std::string target, source, path, hostName;
  } cases[] = {
      {"C:\\LEER", "C:\\A\\LE8TE8~1.GIF", "C:\\LEER\\LE8TE8~1.GIF", "Leuchtturm.gif"},
      {"C:\\ZIEL\\", "C:\\A\\LE8TE8~1.GIF", "C:\\ZIEL\\LE8TE8~1.GIF", "Leuchtturm.gif"},
      {"C:\\LEER", "C:\\A\\FOTO.GIF", "C:\\LEER\\FOTO.GIF", "foto.gif"},
      // Beside FOTO.GIF the copy's name needs an alias.
      {"C:\\ZIEL", "C:\\A\\FOTO.GIF", "C:\\ZIEL\\FONCC3~1.GIF", "foto.gif"},
      // No host name known, or no directory there: as the DOS name says.
      {"C:\\LEER", "C:\\A\\FEHLT.GIF", "C:\\LEER\\FEHLT.GIF", ""},
      {"C:\\FEHLT", "C:\\A\\LE8TE8~1.GIF", "C:\\FEHLT\\LE8TE8~1.GIF", ""},
      {"", "C:\\A\\FOTO.GIF", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target + " " + c.source);
    const TCopyDestination destination = HostNamedDestination(c.target, c.source);
    EXPECT_EQ(destination.path, c.path);
    EXPECT_EQ(destination.hostName, c.hostName);
  }
  EXPECT_EQ(Copy("C:\\A\\LE8TE8~1.GIF", "C:\\ZIEL"), TCopyOutcome::Copied);
  EXPECT_EQ(ReadFile("ZIEL/Leuchtturm.gif"), "l");
  EXPECT_EQ(Copy("C:\\A\\FOTO.GIF", "C:\\ZIEL"), TCopyOutcome::Copied);
  EXPECT_EQ(ReadFile("ZIEL/foto.gif"), "f");
  EXPECT_EQ(ReadFile("ZIEL/FOTO.GIF"), "upper");
}

// The picture's own directory, or a hard link under its name elsewhere:
// the source itself, refused untouched.
TEST_F(KeepNameTest, TheSourceItselfIsRefused) {
  WriteFile("A/Leuchtturm.gif", "lighthouse");
  MakeDir("B");
  ASSERT_EQ(link(HostPath("A/Leuchtturm.gif").c_str(), HostPath("B/Leuchtturm.gif").c_str()), 0);
  EXPECT_EQ(Copy("C:\\A\\LE8TE8~1.GIF", "C:\\A"), TCopyOutcome::SameFile);
  EXPECT_EQ(Copy("C:\\A\\LE8TE8~1.GIF", "C:\\B"), TCopyOutcome::SameFile);
  EXPECT_EQ(ReadFile("A/Leuchtturm.gif"), "lighthouse");
}

// A target that takes no more than 100000 bytes, in a child process so the
// file-size limit stays there: nothing is left under the host name.
TEST_F(KeepNameTest, FailedCopyLeavesNothingUnderTheHostName) {
  const std::string bytes(300000, 'x');
  WriteFile("A/Großes Bild.gif", bytes);
  MakeDir("ZIEL");
  std::string source;
  ASSERT_EQ(dos::DosPathOfHost(HostPath("A/Großes Bild.gif"), source), 0);
  const int status = testsupport::RunInChild(
      [] {
        signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        rlimit limit{100000, 100000};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
      },
      [&] { EXPECT_EQ(Copy(source, "C:\\ZIEL"), TCopyOutcome::WriteFailed); });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(FileExists("ZIEL/Großes Bild.gif"));
  EXPECT_EQ(ReadFile("A/Großes Bild.gif"), bytes);
}

}  // namespace
