// Replacing a file in one step: within a directory, across file systems, and
// every failure leaving the old file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "dos/blockfile.h"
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
  // body(dir) with dir in the source's file system, then in another one.
  void OnBothFileSystems(const std::function<void(const std::string& dir)>& body) {
    for (const bool across : {false, true}) {
      SCOPED_TRACE(across ? "across" : "within");
      if (across && other.empty()) GTEST_SKIP() << "no /dev/shm";
      body(across ? other : work);
    }
  }
  std::string work, other;  // other: another file system
};

TEST_F(ReplaceFileTest, TakesTheOldNameWithinAndAcrossFileSystems) {
  OnBothFileSystems([&](const std::string& dir) {
    Write(work + "/NEU", "neu");
    Write(dir + "/ALT", "alt, viel laenger");
    EXPECT_EQ(dos::ReplaceHostFile(work + "/NEU", dir + "/ALT"), dos::dosOk);
    EXPECT_EQ(Read(dir + "/ALT"), "neu");
    EXPECT_FALSE(fs::exists(work + "/NEU"));
    EXPECT_EQ(Entries(dir), 1u);  // no temporary copy left
  });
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

// With the source's handle held (and locked), the lock passes with the file:
// the old name is never free of it, within and across file systems.
TEST_F(ReplaceFileTest, AHeldSourceTakesItsLockToTheOldName) {
  OnBothFileSystems([&](const std::string& dir) {
    Write(work + "/NEU", "neu");
    Write(dir + "/ALT", "alt");
    dos::TBlockFile held;
    ASSERT_EQ(held.OpenHost(work + "/NEU", dos::OpenMode::ReadWrite), dos::dosOk);
    ASSERT_EQ(held.Lock(), dos::dosOk);
    EXPECT_EQ(dos::ReplaceHostFile(work + "/NEU", dir + "/ALT", &held), dos::dosOk);
    EXPECT_EQ(Read(dir + "/ALT"), "neu");
    EXPECT_FALSE(fs::exists(work + "/NEU"));
    EXPECT_EQ(Entries(dir), 1u);  // no temporary copy left
    ASSERT_TRUE(held.IsOpen());
    struct stat info {};
    ASSERT_EQ(stat((dir + "/ALT").c_str(), &info), 0);
    uint64_t device = 0, inode = 0;
    ASSERT_TRUE(held.Identity(device, inode));
    EXPECT_EQ(inode, info.st_ino);
    dos::TBlockFile second;
    ASSERT_EQ(second.OpenHost(dir + "/ALT", dos::OpenMode::ReadWrite), dos::dosOk);
    EXPECT_EQ(second.Lock(), dos::dosLockViolation);
    held.Close();
    EXPECT_EQ(second.Lock(), dos::dosOk);
    fs::remove(dir + "/ALT");
  });
}

// The source's name no longer holds the file the program made (someone put
// another file there): nothing is renamed, nothing is lost.
TEST_F(ReplaceFileTest, ASourceNameThatNoLongerHoldsTheHeldFileIsNotRenamed) {
  Write(work + "/NEU", "neu");
  Write(work + "/ALT", "alt");
  dos::TBlockFile held;
  ASSERT_EQ(held.OpenHost(work + "/NEU", dos::OpenMode::ReadWrite), dos::dosOk);
  fs::rename(work + "/NEU", work + "/WEG");
  Write(work + "/NEU", "fremd");
  EXPECT_EQ(dos::ReplaceHostFile(work + "/NEU", work + "/ALT", &held), dos::dosAccessDenied);
  EXPECT_EQ(Read(work + "/ALT"), "alt");
  EXPECT_EQ(Read(work + "/NEU"), "fremd");
  // A link under the source's name is not renamed either.
  fs::remove(work + "/NEU");
  fs::create_symlink(work + "/WEG", work + "/NEU");
  EXPECT_EQ(dos::ReplaceHostFile(work + "/NEU", work + "/ALT"), dos::dosAccessDenied);
  EXPECT_EQ(Read(work + "/ALT"), "alt");
}

// A target that is a link is replaced where the link points, and the link
// stays; a link that points nowhere, or the source itself, is not replaced.
TEST_F(ReplaceFileTest, ATargetLinkIsFollowedAndStays) {
  OnBothFileSystems([&](const std::string& dir) {
    Write(work + "/NEU", "neu");
    Write(dir + "/ECHT", "alt");
    fs::create_symlink(dir + "/ECHT", work + "/VERWEIS");
    EXPECT_EQ(dos::ReplaceHostFile(work + "/NEU", work + "/VERWEIS"), dos::dosOk);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(work + "/VERWEIS")));
    EXPECT_EQ(Read(dir + "/ECHT"), "neu");
    fs::remove(work + "/VERWEIS");
    fs::remove(dir + "/ECHT");
  });
  Write(work + "/NEU", "neu");
  fs::create_symlink(work + "/FEHLT", work + "/LEER");
  EXPECT_EQ(dos::ReplaceHostFile(work + "/NEU", work + "/LEER"), dos::dosAccessDenied);
  EXPECT_FALSE(fs::exists(work + "/FEHLT"));
  fs::create_hard_link(work + "/NEU", work + "/HART");
  EXPECT_EQ(dos::ReplaceHostFile(work + "/NEU", work + "/HART"), dos::dosAccessDenied);
  EXPECT_EQ(Read(work + "/NEU"), "neu");
}

}  // namespace
