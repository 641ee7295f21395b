// grafidex scan and the lock file beside the catalogue: on a file system that
// keeps no locks (simulated in child processes, support/lockless.h) two scans
// never both write into one catalogue, and one killed leaves a lock file the
// next scan takes over; where locks work, a lock file of another host keeps
// the scan off and names that host.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "dbf/dbf.h"
#include "dos/lockholder.h"
#include "entry/catalogschema.h"
#include "intake/intake_fixture.h"
#include "support/childrun.h"
#include "support/lockless.h"

using namespace clitest;

namespace {

constexpr int kPictures = 12;
const char* const kInUse = "grafidex scan: cannot write K.DBF: in use by another program\n";

class ScanLockFileTest : public CliTest {
 protected:
  void SetUp() override {
    if (OnLocklessFileSystem([] {}) != 0) GTEST_SKIP() << "no system call filter here";
    const std::string disk = AddDrive('A');
    for (int i = 0; i < kPictures; ++i)
      intake_test::CopyPicture(disk, "G89_256.GIF", "BILD" + std::to_string(i) + ".GIF");
    intake_test::WriteHostFile(disk + "/.volume-label", "URLAUB92\n");
    WriteCatalogue("K.DBF", {});
  }

  size_t LiveEntries() { return intake_test::LiveRecordsByDbfread(HostPath("K.DBF")).size(); }

  static int OnLocklessFileSystem(const std::function<void()>& body) {
    return testsupport::RunInChild([] { return testsupport::RefuseFileLocks(); }, body);
  }
};

// A child on the file system without locks that holds K.DBF as the full
// screen does (opened and locked) from its start until it is told to let go,
// or until it is killed.
class THolder {
 public:
  THolder() {
    int held[2];
    if (::pipe(held) != 0 || ::pipe(release_) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(held[0]);
      ::close(release_[1]);
      if (!testsupport::RefuseFileLocks()) _exit(3);
      TDbfTable table;
      DbfOpen(table, "C:\\K.DBF");
      DbfLock(table);
      char c = DbfResult == dbfOk ? 'h' : 'n';
      if (::write(held[1], &c, 1) != 1) _exit(4);
      [[maybe_unused]] ssize_t n = ::read(release_[0], &c, 1);
      DbfClose(table);
      _exit(DbfResult == dbfOk ? 0 : 5);
    }
    ::close(held[1]);
    ::close(release_[0]);
    char c = 0;
    holds_ = ::read(held[0], &c, 1) == 1 && c == 'h';
    ::close(held[0]);
  }
  ~THolder() { Release(); }
  bool Holds() const { return holds_; }
  // Its exit status: 0 when it closed the catalogue cleanly.
  int Release() { return End(false); }
  // 128 + SIGKILL.
  int Kill() { return End(true); }

 private:
  int End(bool kill) {
    if (pid_ <= 0) return -1;
    if (kill) ::kill(pid_, SIGKILL);
    ::close(release_[1]);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  pid_t pid_ = -1;
  int release_[2] = {-1, -1};
  bool holds_ = false;
};

TEST_F(ScanLockFileTest, WithoutLocksAScanKeepsOffACatalogueHeldByAnotherProgram) {
  const TFileState before = StateOf("K.DBF");
  {
    THolder holder;
    ASSERT_TRUE(holder.Holds());
    ASSERT_TRUE(FileExists("K.LCK"));
    EXPECT_EQ(OnLocklessFileSystem([&] {
                const TCliRun run = Cli({"scan", "A:", "K.DBF"});
                EXPECT_EQ(run.status, 2);
                EXPECT_EQ(run.err, kInUse);
                EXPECT_EQ(run.out, "");
              }),
              0);
    EXPECT_TRUE(StateOf("K.DBF") == before);
    EXPECT_EQ(holder.Release(), 0);
  }
  EXPECT_FALSE(FileExists("K.LCK"));
  EXPECT_EQ(OnLocklessFileSystem([&] {
              EXPECT_EQ(Cli({"scan", "A:", "K.DBF"}).out, std::to_string(kPictures) + " pictures added, 0 skipped\n");
            }),
            0);
  EXPECT_EQ(LiveEntries(), static_cast<size_t>(kPictures));
  EXPECT_FALSE(FileExists("K.LCK"));
}

// Two scans started at one moment: one writes, the other is refused, or
// they come one after the other; never an entry lost.
TEST_F(ScanLockFileTest, WithoutLocksTwoScansAtOnceNeverBothWrite) {
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    WriteCatalogue("K.DBF", {});
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<std::pair<pid_t, int>> scans;
    std::fflush(nullptr);
    for (int i = 0; i < 2; ++i) {
      int result[2];
      ASSERT_EQ(::pipe(result), 0);
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(start[1]);
        ::close(result[0]);
        if (!testsupport::RefuseFileLocks()) _exit(3);
        char c;
        if (::read(start[0], &c, 1) != 0) _exit(4);
        const TCliRun run = Cli({"scan", "A:", "K.DBF"});
        const std::string said = std::to_string(run.status) + " " + run.out + run.err;
        _exit(::write(result[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 5);
      }
      ::close(result[1]);
      scans.emplace_back(pid, result[0]);
    }
    ::close(start[0]);
    ::close(start[1]);
    size_t added = 0;
    for (const auto& [pid, result] : scans) {
      char text[512];
      const ssize_t n = ::read(result, text, sizeof text);
      ::close(result);
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      const std::string said(text, n > 0 ? static_cast<size_t>(n) : 0);
      if (said == "0 " + std::to_string(kPictures) + " pictures added, 0 skipped\n")
        added += kPictures;
      else
        EXPECT_EQ(said, std::string("2 ") + kInUse);
    }
    EXPECT_GE(added, static_cast<size_t>(kPictures));
    EXPECT_EQ(LiveEntries(), added);
    EXPECT_FALSE(FileExists("K.LCK"));
  }
}

TEST_F(ScanLockFileTest, WithoutLocksTheLockFileOfAKilledProgramIsTakenOver) {
  THolder holder;
  ASSERT_TRUE(holder.Holds());
  EXPECT_EQ(holder.Kill(), 128 + SIGKILL);
  ASSERT_TRUE(FileExists("K.LCK"));
  EXPECT_EQ(OnLocklessFileSystem([&] {
              const TCliRun run = Cli({"scan", "A:", "K.DBF"});
              EXPECT_EQ(run.status, 0) << run.err;
              EXPECT_EQ(run.err, "");
            }),
            0);
  EXPECT_EQ(LiveEntries(), static_cast<size_t>(kPictures));
  EXPECT_FALSE(FileExists("K.LCK"));
}

// Locks work here: the lock file of a program on another host keeps the scan
// off all the same, and names that host; readers need no lock.
TEST_F(ScanLockFileTest, AnotherHostsLockFileIsHonouredAndNamed) {
  dos::TLockHolder other = dos::ThisProcess();
  other.host = "fotoserver";
  WriteFile("K.LCK", dos::LockFileText(other));
  WriteFile("N.LCK", dos::LockFileText(other));
  const TFileState before = StateOf("K.DBF");
  const char* const named = "grafidex scan: the other program runs on host fotoserver\n";
  TCliRun run = Cli({"scan", "A:", "K.DBF"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, std::string(kInUse) + named);
  EXPECT_TRUE(StateOf("K.DBF") == before);
  run = Cli({"scan", "A:", "N.DBF"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, std::string("grafidex scan: cannot create N.DBF: in use by another program\n") + named);
  EXPECT_EQ(Cli({"find", "bild", "K.DBF"}).status, 1);
  EXPECT_EQ(Cli({"stats", "K.DBF"}).status, 0);
  EXPECT_TRUE(StateOf("K.DBF") == before);
  EXPECT_EQ(ReadFile("K.LCK"), dos::LockFileText(other));
}

}  // namespace
