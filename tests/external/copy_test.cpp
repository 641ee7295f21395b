// Copying a file in blocks: the bar before every read, the destination's
// bytes, and what is left after each kind of failure.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos/cp437.h"
#include "external/copy.h"
#include "support/apptest.h"
#include "support/namerace.h"

namespace {

// A test pattern that shows up lost, repeated or swapped blocks. The factor 131 alone would repeat
// every 256 bytes; i / 251 adds one more every 251 bytes, so the rows drift apart. Byte i and byte
// i + 65000 thus differ by 186 or 187 modulo 256, and a block written in the wrong place cannot
// compare equal.
std::string Bytes(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return bytes;
}

class CopyFileTest : public AppTest {
 protected:
  // Clears the bars first, so they describe the latest call alone and one test can copy several
  // times.
  TCopyOutcome Copy(const std::string& source, const std::string& destination) {
    bars.clear();
    return CopyFileInBlocks(source, destination, [this](int blocks) { bars.push_back(blocks); });
  }
  // The bar lengths in the order the copy reported them, 32 being the full bar.
  std::vector<int> bars;
};

// Each bar is the bytes copied so far * 32 / size, rounded down, with blocks of 65000 bytes. For
// 100000 bytes that is 0, then 65000 * 32 / 100000 = 20, and 32 at the end. A read that falls
// short of a block ends the copy, so 64999 bytes need one read and 65000 need a second. In 130001
// bytes the third read fetches the last byte, after a bar of 31.
TEST_F(CopyFileTest, BarBeforeEveryReadAndFullAtTheEnd) {
  const struct {
    size_t size;
    std::vector<int> bars;
  } cases[] = {
      {1, {0, 32}},
      {64999, {0, 32}},
      {65000, {0, 32, 32}},  // two reads: the second gets nothing
      {100000, {0, 20, 32}},
      {130001, {0, 15, 31, 32}},
      {650001, {0, 3, 6, 9, 12, 15, 19, 22, 25, 28, 31, 32}},
  };
  MakeDir("ZIEL");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string bytes = Bytes(c.size);
    WriteFile("FOTO.GIF", bytes);
    EXPECT_EQ(Copy("C:\\FOTO.GIF", "C:\\ZIEL\\FOTO.GIF"), TCopyOutcome::Copied);
    EXPECT_EQ(bars, c.bars);
    EXPECT_EQ(ReadFile("ZIEL/FOTO.GIF"), bytes);
  }
}

// Sizes around the host's pages and the blocks: every byte arrives.
TEST_F(CopyFileTest, EveryByteArrives) {
  MakeDir("ZIEL");
  // 61440 is 15 pages of 4096; 65001 is one block and a byte, 129999 two blocks less a byte. The
  // sizes grow, so each copy replaces a shorter file.
  for (size_t size : {4095, 4096, 4097, 61439, 61440, 65001, 129999, 131072, 1000000}) {
    SCOPED_TRACE(size);
    const std::string bytes = Bytes(size);
    WriteFile("FOTO.GIF", bytes);
    EXPECT_EQ(Copy("C:\\FOTO.GIF", "C:\\ZIEL\\FOTO.GIF"), TCopyOutcome::Copied);
    EXPECT_EQ(ReadFile("ZIEL/FOTO.GIF"), bytes);
  }
}

TEST_F(CopyFileTest, EmptySourceGivesAnEmptyFileAndNoBar) {
  WriteFile("LEER.GIF", "");
  WriteFile("ZIEL/LEER.GIF", "old contents");
  EXPECT_EQ(Copy("C:\\LEER.GIF", "C:\\ZIEL\\LEER.GIF"), TCopyOutcome::Copied);
  EXPECT_TRUE(bars.empty());
  EXPECT_TRUE(FileExists("ZIEL/LEER.GIF"));
  EXPECT_EQ(ReadFile("ZIEL/LEER.GIF"), "");
}

// The old file is far longer than the new one: without truncation its tail would follow the three
// new bytes.
TEST_F(CopyFileTest, AnExistingDestinationIsReplaced) {
  WriteFile("FOTO.GIF", "new");
  WriteFile("ZIEL/FOTO.GIF", std::string(200000, 'x'));
  EXPECT_EQ(Copy("C:\\FOTO.GIF", "C:\\ZIEL\\FOTO.GIF"), TCopyOutcome::Copied);
  EXPECT_EQ(ReadFile("ZIEL/FOTO.GIF"), "new");
}

// The hard link and the symbolic link have paths of their own, so comparing names would miss them;
// the files themselves must be compared. That has to happen before the destination is truncated,
// or the source would already be empty.
TEST_F(CopyFileTest, TheSourceItselfIsRefusedUntouched) {
  const std::string bytes = Bytes(70000);
  WriteFile("BILDER/FOTO.GIF", bytes);
  MakeDir("ANDERE");
  ASSERT_EQ(link(HostPath("BILDER/FOTO.GIF").c_str(), HostPath("ANDERE/FOTO.GIF").c_str()), 0);
  MakeDir("LINKS");
  ASSERT_EQ(symlink(HostPath("BILDER/FOTO.GIF").c_str(), HostPath("LINKS/FOTO.GIF").c_str()), 0);
  for (const char* destination : {"C:\\BILDER\\FOTO.GIF", "c:\\bilder\\..\\BILDER\\foto.gif",
                                  "C:\\ANDERE\\FOTO.GIF", "C:\\LINKS\\FOTO.GIF"}) {
    SCOPED_TRACE(destination);
    EXPECT_EQ(Copy("C:\\BILDER\\FOTO.GIF", destination), TCopyOutcome::SameFile);
    EXPECT_TRUE(bars.empty());
    EXPECT_EQ(ReadFile("BILDER/FOTO.GIF"), bytes);
  }
}

// The destination's name flips between nothing, a hard link to the source
// and a symbolic link to it while pictures are copied: whatever the open
// finds there, the source keeps every byte.
TEST_F(CopyFileTest, ADestinationSwappedForTheSourceNeverReachesIt) {
  const std::string bytes = Bytes(3000);
  WriteFile("BILDER/FOTO.GIF", bytes);
  MakeDir("ZIEL");
  std::vector<TCopyOutcome> outcomes;
  const testsupport::TRaceResult race = testsupport::RaceWriter(
      HostPath("ZIEL/FOTO.GIF"), HostPath("BILDER/FOTO.GIF"), 100, std::chrono::seconds(20),
      [&] { outcomes.push_back(Copy("C:\\BILDER\\FOTO.GIF", "C:\\ZIEL\\FOTO.GIF")); },
      [&] { return ReadFile("BILDER/FOTO.GIF") == bytes; });
  // A firstHit of 0 means that the source was intact in every check.
  EXPECT_EQ(race.firstHit, 0) << "the source was hit in run " << race.firstHit << " of " << race.runs;
  // Which outcome a run gets depends on what the name was at that moment, so three are accepted. A
  // read or write failure is not among them.
  for (TCopyOutcome outcome : outcomes)
    EXPECT_TRUE(outcome == TCopyOutcome::Copied || outcome == TCopyOutcome::SameFile ||
                outcome == TCopyOutcome::TargetNotOpened)
        << CopyOutcomeText(outcome);
}

TEST_F(CopyFileTest, MissingSourceOrTargetCreatesNothing) {
  MakeDir("ZIEL");
  EXPECT_EQ(Copy("C:\\FEHLT.GIF", "C:\\ZIEL\\FEHLT.GIF"), TCopyOutcome::SourceNotOpened);
  EXPECT_FALSE(FileExists("ZIEL/FEHLT.GIF"));
  WriteFile("FOTO.GIF", "GIF89a");
  EXPECT_EQ(Copy("C:\\FOTO.GIF", "C:\\NIRGENDS\\FOTO.GIF"), TCopyOutcome::TargetNotOpened);
  EXPECT_EQ(Copy("C:\\FOTO.GIF", "C:\\ZIEL"), TCopyOutcome::TargetNotOpened);  // a directory
  EXPECT_TRUE(bars.empty());
  EXPECT_EQ(ReadFile("FOTO.GIF"), "GIF89a");
}

// A target that takes no more than 100000 bytes (a full disk) in a child
// process, so the file-size limit stays there.
TEST_F(CopyFileTest, FullTargetRemovesTheIncompleteDestination) {
  const std::string bytes = Bytes(300000);
  WriteFile("GROSS.GIF", bytes);
  MakeDir("ZIEL");
  // Otherwise the child would inherit pending output and could write it a second time.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    // The first block of 65000 bytes fits, the second would reach 130000. So the bar is shown
    // twice, before each of the two reads, and the full bar never comes.
    rlimit limit{100000, 100000};
    setrlimit(RLIMIT_FSIZE, &limit);
    int blocksShown = 0;
    const TCopyOutcome outcome = CopyFileInBlocks("C:\\GROSS.GIF", "C:\\ZIEL\\GROSS.GIF",
                                                  [&](int) { ++blocksShown; });
    // The verdict travels in the exit status, since a failed expectation in the child would not
    // reach the parent. _exit also skips the fixture's cleanup, which belongs to the parent.
    _exit(outcome == TCopyOutcome::WriteFailed && blocksShown == 2 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy did not end in a write failure at the second block";
  EXPECT_FALSE(FileExists("ZIEL/GROSS.GIF"));
  EXPECT_EQ(ReadFile("GROSS.GIF"), bytes);
}

// The messages are stored in code page 437, where ö is the single byte 0x94, and are converted
// before they are compared with the UTF-8 literals here.
TEST(CopyOutcomeText, MessagesOfTheCopy) {
  const std::pair<TCopyOutcome, std::string> cases[] = {
      {TCopyOutcome::Copied, ""},
      {TCopyOutcome::SourceNotOpened, "Kann Quelldatei nicht öffnen !"},
      {TCopyOutcome::NoMemory, "Nicht genug Speicher !"},
      {TCopyOutcome::SameFile, "Quelle und Ziel sind dieselbe Datei !"},
      {TCopyOutcome::TargetNotOpened, "Kann Zieldatei nicht öffnen !"},
      {TCopyOutcome::ReadFailed, "Fehler beim Lesen der Quelldatei !"},
      {TCopyOutcome::WriteFailed, "Fehler beim Schreiben der Zieldatei !"},
  };
  for (const auto& [outcome, text] : cases) EXPECT_EQ(dos::Utf8FromCp437(CopyOutcomeText(outcome)), text);
}

}  // namespace
