// Replacing a file in one step: within a directory, across file systems, and
// every failure leaving the old file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dos/errors.h"
#include "dos/replacefile.h"
#include "support/hosttree.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
size_t Entries(const std::string& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work = testsupport::MakeTempDir("grdex-replace");
    other = testsupport::MakeShmDir("grdex-replace");
  }
  void TearDown() override {
    testsupport::RemoveTree(work);
    if (!other.empty()) testsupport::RemoveTree(other);
  }
  std::string work, other;  // other: another file system
};

TEST_F(ReplaceFileTest, TakesTheOldNameWithinAndAcrossFileSystems) {
  for (const bool across : {false, true}) {
    SCOPED_TRACE(across ? "across" : "within");
    if (across && other.empty()) GTEST_SKIP() << "no /dev/shm";
    const std::string dir = across ? other : work;
    Write(work + "/NEU", "neu");
    Write(dir + "/ALT", "alt, viel laenger");
    EXPECT_EQ(dos::ReplaceHostFile(work + "/NEU", dir + "/ALT"), dos::dosOk);
    EXPECT_EQ(Read(dir + "/ALT"), "neu");
    EXPECT_FALSE(fs::exists(work + "/NEU"));
    EXPECT_EQ(Entries(dir), 1u);  // no temporary copy left
  }
}

TEST_F(ReplaceFileTest, AMissingTargetIsCreatedAndAMissingSourceRefused) {
  Write(work + "/NEU", "neu");
  EXPECT_EQ(dos::ReplaceHostFile(work + "/NEU", work + "/ZIEL"), dos::dosOk);
  EXPECT_EQ(Read(work + "/ZIEL"), "neu");
  EXPECT_EQ(dos::ReplaceHostFile(work + "/FEHLT", work + "/ZIEL"), dos::dosFileNotFound);
  EXPECT_EQ(Read(work + "/ZIEL"), "neu");
  fs::create_directory(work + "/DIR");
  Write(work + "/NEU", "neu");
  EXPECT_EQ(dos::ReplaceHostFile(work + "/NEU", work + "/DIR"), dos::dosAccessDenied);
  EXPECT_TRUE(fs::is_directory(work + "/DIR"));
}

// The copy beside the target cannot be written in full (the disk fills):
// the target keeps its bytes, the source stays, the copy is gone.
TEST_F(ReplaceFileTest, AFailedCopyAcrossFileSystemsLeavesTheOldFile) {
  if (other.empty()) GTEST_SKIP() << "no /dev/shm";
  Write(work + "/NEU", std::string(10000, 'n'));
  Write(other + "/ALT", "alt");
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 5000;
  setrlimit(RLIMIT_FSIZE, &limited);
  const int rc = dos::ReplaceHostFile(work + "/NEU", other + "/ALT");
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, handler);
  EXPECT_EQ(rc, dos::dosDiskWriteError);
  EXPECT_EQ(Read(other + "/ALT"), "alt");
  EXPECT_EQ(Read(work + "/NEU"), std::string(10000, 'n'));
  EXPECT_EQ(Entries(other), 1u);
}

}  // namespace
