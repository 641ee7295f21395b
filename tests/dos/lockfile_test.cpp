// The lock file beside a catalogue where the file system keeps no locks: what
// it says and how its holder is judged, that it keeps a second writer off and
// goes when the file is closed, that a stale one is taken over by exactly one
// of the programs that find it at once, that another host's is never taken,
// and that a program whose lock call works honours a live one. The file
// systems without locks are simulated in child processes (support/lockless.h).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dos/blockfile.h"
#include "dos/errors.h"
#include "dos/lockfile.h"
#include "dos/lockholder.h"
#include "dos/shortname.h"
#include "dos_fixture.h"
#include "support/childrun.h"
#include "support/lockless.h"

namespace dos {
namespace {

using testing::TScopedDrives;
using testing::TTempTree;
using testsupport::RunInChild;
using testsupport::TLocklessKind;

// The names in a host directory, hidden ones too.
std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(d)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A process of this host that has ended: its pid and start, as a lock file
// of it says (the pid is not reused this soon).
TLockHolder EndedProcess() {
  TLockHolder holder = ThisProcess();
  int report[2];
  if (::pipe(report) != 0) return holder;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const TLockHolder child = ThisProcess();
    [[maybe_unused]] ssize_t n = ::write(report[1], &child.startTime, sizeof child.startTime);
    _exit(0);
  }
  ::close(report[1]);
  [[maybe_unused]] ssize_t n = ::read(report[0], &holder.startTime, sizeof holder.startTime);
  ::close(report[0]);
  ::waitpid(pid, nullptr, 0);
  holder.pid = pid;
  return holder;
}

TLockHolder OtherHost() {
  TLockHolder holder = ThisProcess();
  holder.host = "fotoserver";
  return holder;
}

TEST(LockHolder, ItsTextReadsBackAndNothingElseIsTaken) {
  const TLockHolder me = ThisProcess();
  EXPECT_GT(me.pid, 0);
  EXPECT_GT(me.startTime, 0u);
  EXPECT_EQ(me.bootId.size(), 36u);
  EXPECT_EQ(ParseLockFileText(LockFileText(me)), me);
  EXPECT_EQ(LockFileText({"foto", "b-1", 42, 7}), "host foto\nboot b-1\npid 42\nstart 7\n");
  EXPECT_EQ(ParseLockFileText("host foto\nboot \npid 42\nstart 7\n"), (TLockHolder{"foto", "", 42, 7}));
  for (const char* text : {
           "",
           "host foto\nboot b\npid 42\nstart 7",          // cut short
           "host foto\nboot b\npid 42\nstart 7\nmore\n",  // more than it writes
           "host foto\nboot b\npid 42\n",
           "host fo to\nboot b\npid 42\nstart 7\n",       // a blank in the host
           "host f\x1b[2Jo\nboot b\npid 42\nstart 7\n",   // a control byte
           "host \nboot b\npid 42\nstart 7\n",
           "host foto\nboot b\npid 0\nstart 7\n",
           "host foto\nboot b\npid -3\nstart 7\n",
           "host foto\nboot b\npid +3\nstart 7\n",
           "host foto\nboot b\npid 042\nstart 7\n",
           "host foto\nboot b\npid 4294967297\nstart 7\n",
           "host foto\nboot b\npid 42\nstart x\n",
           "boot b\nhost foto\npid 42\nstart 7\n",
           "GRAFIDEX\r\n",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseLockFileText(text).has_value());
  }
  EXPECT_FALSE(ParseLockFileText("host " + std::string(256, 'h') + "\nboot b\npid 1\nstart 1\n"));
  EXPECT_FALSE(ParseLockFileText("host h\nboot b\npid 1\nstart 1\n" + std::string(600, '\n')));
}

TEST(LockHolder, RunningGoneOrOfAnotherHost) {
  const TLockHolder me = ThisProcess();
  TLockHolder anotherBoot = me;
  anotherBoot.bootId = "00000000-0000-0000-0000-000000000000";
  TLockHolder myPidLater = me;
  myPidLater.startTime = me.startTime + 1;
  TLockHolder unknownStart = me;
  unknownStart.startTime = 0;
  EXPECT_EQ(HolderState(me, me), THolderState::Running);
  EXPECT_EQ(HolderState(unknownStart, me), THolderState::Running);
  EXPECT_EQ(HolderState(anotherBoot, me), THolderState::Gone);
  EXPECT_EQ(HolderState(myPidLater, me), THolderState::Gone);
  EXPECT_EQ(HolderState(EndedProcess(), me), THolderState::Gone);
  EXPECT_EQ(HolderState(OtherHost(), me), THolderState::OtherHost);

  // A child that runs; once it has ended, before it is waited for, not.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(go[1]);
    char c;
    [[maybe_unused]] ssize_t n = ::read(go[0], &c, 1);
    _exit(0);
  }
  ::close(go[0]);
  TLockHolder child = me;
  child.pid = pid;
  child.startTime = 0;
  EXPECT_EQ(HolderState(child, me), THolderState::Running);
  ::close(go[1]);
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
  EXPECT_EQ(HolderState(child, me), THolderState::Gone);
  ::waitpid(pid, nullptr, 0);
}

TEST(LockFile, ItsNameIsTheDosNameWithTheExtensionLck) {
  EXPECT_EQ(LockFileNameFor("GRAFIDEX.DBF"), "GRAFIDEX.LCK");
  EXPECT_EQ(LockFileNameFor("kat.dbf"), "KAT.LCK");
  EXPECT_EQ(LockFileNameFor("KATALOG"), "KATALOG.LCK");
  EXPECT_EQ(LockFileNameFor("Leuchtturm.dbf"), StableAlias("Leuchtturm.dbf").substr(0, 8) + ".LCK");
  EXPECT_EQ(LockFileNameFor("KAT.LCK"), "");
  EXPECT_EQ(LockFileNameFor("kat.lck"), "");
}

// Drive C: in a scratch directory with the catalogue KAT.DBF.
class LockFileTest : public ::testing::Test {
 protected:
  LockFileTest() : drives_("C=" + tree_.Path("c")) {}
  void SetUp() override {
    if (OnLocklessFileSystem([] {}) != 0) GTEST_SKIP() << "no system call filter here";
    tree_.File("c/KAT.DBF", "catalogue");
  }

  std::string LockPath() const { return tree_.Path("c/KAT.LCK"); }
  void PlantLockFile(const TLockHolder& holder) const { tree_.File("c/KAT.LCK", LockFileText(holder)); }
  std::optional<TLockHolder> LockFileHolder() const { return ParseLockFileText(tree_.Read("c/KAT.LCK")); }
  std::vector<std::string> Names() const { return NamesIn(tree_.Path("c")); }

  // body in a child process on a file system without locks of kind.
  static int OnLocklessFileSystem(const std::function<void()>& body,
                                  TLocklessKind kind = TLocklessKind::NoLocks) {
    return RunInChild([kind] { return testsupport::RefuseFileLocks(kind); }, body);
  }

  TTempTree tree_;
  TScopedDrives drives_;
};

TEST_F(LockFileTest, KeepsASecondWriterOffAndGoesWithTheFile) {
  tree_.Dir("c/SUB");
  tree_.Link(tree_.Path("c/KAT.DBF"), "c/SUB/LINK.DBF");
  EXPECT_EQ(OnLocklessFileSystem([&] {
              TBlockFile first, second, reader;
              ASSERT_EQ(first.Open("C:\\SUB\\LINK.DBF", OpenMode::ReadWrite), dosOk);
              ASSERT_EQ(first.Lock(), dosOk);
              // Beside the file itself, naming this process.
              EXPECT_EQ(LockFileHolder(), ThisProcess());
              EXPECT_FALSE(tree_.Exists("c/SUB/LINK.LCK"));
              EXPECT_EQ(Names(), (std::vector<std::string>{"KAT.DBF", "KAT.LCK", "SUB"}));
              ASSERT_EQ(second.Open("C:\\KAT.DBF", OpenMode::ReadWrite), dosOk);
              EXPECT_EQ(second.Lock(), dosLockViolation);
              ASSERT_EQ(reader.Open("C:\\KAT.DBF", OpenMode::ReadOnly), dosOk);
              EXPECT_EQ(reader.Lock(), dosLockViolation);
              // A moved handle keeps it; a child process never removes it.
              TBlockFile moved = std::move(first);
              EXPECT_EQ(RunInChild([] { return true; }, [&] { moved.Close(); }), 0);
              EXPECT_TRUE(tree_.Exists("c/KAT.LCK"));
              EXPECT_EQ(second.Lock(), dosLockViolation);
              ASSERT_EQ(moved.Close(), dosOk);
              EXPECT_FALSE(tree_.Exists("c/KAT.LCK"));
              EXPECT_EQ(reader.Lock(), dosOk);  // readers make none
              EXPECT_EQ(second.Lock(), dosOk);
              EXPECT_EQ(second.Lock(), dosOk);  // held already
              second.Close();
              EXPECT_EQ(Names(), (std::vector<std::string>{"KAT.DBF", "SUB"}));
            }),
            0);
}

TEST_F(LockFileTest, AStaleOneIsTakenOverAnotherHostsOrAForeignFileNever) {
  TLockHolder anotherBoot = ThisProcess();
  anotherBoot.bootId = "00000000-0000-0000-0000-000000000000";
  TLockHolder myPidLater = ThisProcess();
  myPidLater.startTime += 1;
  struct TCase {
    const char* what;
    std::string text;
    bool takenOver;
  };
  const TCase cases[] = {
      {"ended process", LockFileText(EndedProcess()), true},
      {"another boot", LockFileText(anotherBoot), true},
      {"its pid, started later", LockFileText(myPidLater), true},
      {"another host", LockFileText(OtherHost()), false},
      {"running process", LockFileText(ThisProcess()), false},
      {"no lock file of ours", "GRAFIDEX\r\n", false},
      {"empty", "", false},
  };
  for (const TLocklessKind kind :
       {TLocklessKind::NoLocks, TLocklessKind::NoSwaps, TLocklessKind::NoSwapsNoHardLinks}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", file system kind " + std::to_string(static_cast<int>(kind)));
      tree_.File("c/KAT.LCK", c.text);
      EXPECT_EQ(OnLocklessFileSystem(
                    [&] {
                      TBlockFile file;
                      ASSERT_EQ(file.Open("C:\\KAT.DBF", OpenMode::ReadWrite), dosOk);
                      if (!c.takenOver) {
                        EXPECT_EQ(file.Lock(), dosLockViolation);
                        EXPECT_EQ(tree_.Read("c/KAT.LCK"), c.text);
                        return;
                      }
                      ASSERT_EQ(file.Lock(), dosOk);
                      EXPECT_EQ(LockFileHolder(), ThisProcess());
                      file.Close();
                    },
                    kind),
                0);
      EXPECT_EQ(tree_.Exists("c/KAT.LCK"), !c.takenOver);
      EXPECT_EQ(Names().size(), c.takenOver ? 1u : 2u);  // no claim or fresh file left
    }
  }
}

// Children that open KAT.DBF and lock it at one moment (a pipe closed under
// all of them), each reporting whether it got it, and holding it until told.
class TRacers {
 public:
  TRacers(int count, TLocklessKind kind) {
    if (::pipe(start_) != 0 || ::pipe(release_) != 0) return;
    std::fflush(nullptr);
    for (int i = 0; i < count; ++i) {
      int result[2];
      if (::pipe(result) != 0) return;
      const pid_t pid = ::fork();
      if (pid == 0) Race(kind, result[1]);
      ::close(result[1]);
      racers_.push_back({pid, result[0]});
    }
    ::close(start_[0]);
    ::close(release_[0]);
  }
  ~TRacers() {
    Release();
    for (const TRacer& racer : racers_) ::close(racer.result);
  }

  // Lets them go; the pids of those that got the file ('w'), and how many
  // were refused ('l').
  std::vector<pid_t> Start(int& refused) {
    ::close(start_[1]);
    std::vector<pid_t> won;
    refused = 0;
    for (const TRacer& racer : racers_) {
      char c = 0;
      if (::read(racer.result, &c, 1) != 1) continue;
      if (c == 'w') won.push_back(racer.pid);
      if (c == 'l') ++refused;
    }
    return won;
  }
  // Tells them to close and end; whether all ended with 0.
  bool Release() {
    if (release_[1] >= 0) ::close(release_[1]);
    release_[1] = -1;
    bool clean = true;
    for (TRacer& racer : racers_) {
      int status = 0;
      if (racer.pid > 0 && ::waitpid(racer.pid, &status, 0) == racer.pid)
        clean = clean && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      racer.pid = 0;
    }
    return clean;
  }

 private:
  struct TRacer {
    pid_t pid;
    int result;
  };

  [[noreturn]] void Race(TLocklessKind kind, int result) {
    ::close(start_[1]);
    ::close(release_[1]);
    if (!testsupport::RefuseFileLocks(kind)) _exit(3);
    TBlockFile file;
    if (file.Open("C:\\KAT.DBF", OpenMode::ReadWrite) != dosOk) _exit(4);
    char c;
    if (::read(start_[0], &c, 1) != 0) _exit(5);
    const int locked = file.Lock();
    c = locked == dosOk ? 'w' : locked == dosLockViolation ? 'l' : 'e';
    if (::write(result, &c, 1) != 1) _exit(6);
    if (::read(release_[0], &c, 1) != 0) _exit(7);
    _exit(file.Close() == dosOk ? 0 : 8);
  }

  int start_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  std::vector<TRacer> racers_;
};

class StaleLockRaceTest : public LockFileTest, public ::testing::WithParamInterface<TLocklessKind> {};

TEST_P(StaleLockRaceTest, ExactlyOneOfTheProgramsThatFindItAtOnceGoesOn) {
  constexpr int kRoundCount = 120, kRacerCount = 3;
  for (int round = 0; round < kRoundCount; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    PlantLockFile(EndedProcess());
    TRacers racers(kRacerCount, GetParam());
    int refused = 0;
    const std::vector<pid_t> won = racers.Start(refused);
    ASSERT_EQ(won.size(), 1u);
    ASSERT_EQ(refused, kRacerCount - 1);
    // The lock file names the one that got it.
    const std::optional<TLockHolder> holder = LockFileHolder();
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->pid, won.front());
    ASSERT_TRUE(racers.Release());
    ASSERT_EQ(Names(), (std::vector<std::string>{"KAT.DBF"}));
  }
}

INSTANTIATE_TEST_SUITE_P(FileSystems, StaleLockRaceTest,
                         ::testing::Values(TLocklessKind::NoLocks, TLocklessKind::NoSwaps,
                                           TLocklessKind::NoSwapsNoHardLinks),
                         [](const auto& test) {
                           switch (test.param) {
                             case TLocklessKind::NoLocks: return "NoLocks";
                             case TLocklessKind::NoSwaps: return "NoSwaps";
                             default: return "NoSwapsNoHardLinks";
                           }
                         });

TEST_F(LockFileTest, AnyNumberOfWritersFindingNoneNeverBothGetIt) {
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TRacers racers(3, TLocklessKind::NoLocks);
    int refused = 0;
    ASSERT_EQ(racers.Start(refused).size(), 1u);
    ASSERT_EQ(refused, 2);
    ASSERT_TRUE(racers.Release());
    ASSERT_EQ(Names(), (std::vector<std::string>{"KAT.DBF"}));
  }
}

TEST_F(LockFileTest, AfterASigkillTheNextProgramTakesItOver) {
  const testsupport::TKilledChild killed = testsupport::RunChildKilledAfter(
      [](const std::function<void()>& ready) {
        if (!testsupport::RefuseFileLocks()) _exit(3);
        TBlockFile file;
        if (file.Open("C:\\KAT.DBF", OpenMode::ReadWrite) != dosOk || file.Lock() != dosOk) _exit(4);
        ready();
        ::pause();
      },
      std::chrono::milliseconds(0));
  ASSERT_TRUE(killed.began);
  ASSERT_TRUE(WIFSIGNALED(killed.status));
  const std::optional<TLockHolder> left = LockFileHolder();
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(HolderState(*left, ThisProcess()), THolderState::Gone);
  EXPECT_EQ(OnLocklessFileSystem([&] {
              TBlockFile file;
              ASSERT_EQ(file.Open("C:\\KAT.DBF", OpenMode::ReadWrite), dosOk);
              EXPECT_EQ(file.Lock(), dosOk);
              EXPECT_EQ(LockFileHolder(), ThisProcess());
            }),
            0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"KAT.DBF"}));
}

// This process's own lock call works: it still keeps off a live lock file,
// names another host's, and takes no notice of a stale one or of a file of
// another program under the name.
TEST_F(LockFileTest, WhereLocksWorkALiveLockFileIsHonoured) {
  TBlockFile file, other;
  ASSERT_EQ(file.Open("C:\\KAT.DBF", OpenMode::ReadWrite), dosOk);
  ASSERT_EQ(other.Open("C:\\KAT.DBF", OpenMode::ReadWrite), dosOk);
  EXPECT_EQ(LockFileHostOf("C:\\KAT.DBF"), "");

  PlantLockFile(ThisProcess());
  EXPECT_EQ(file.Lock(), dosLockViolation);
  EXPECT_EQ(LockFileHostOf("C:\\KAT.DBF"), "");
  PlantLockFile(OtherHost());
  EXPECT_EQ(file.Lock(), dosLockViolation);
  EXPECT_EQ(LockFileHostOf("C:\\KAT.DBF"), "fotoserver");
  EXPECT_EQ(LockFileHostOf("c:\\kat.dbf"), "fotoserver");
  // A refused lock was let go of again: the other handle gets it.
  PlantLockFile(EndedProcess());
  EXPECT_EQ(other.Lock(), dosOk);
  EXPECT_EQ(file.Lock(), dosLockViolation);
  other.Close();
  tree_.File("c/KAT.LCK", "GRAFIDEX\r\n");
  EXPECT_EQ(file.Lock(), dosOk);
  file.Close();
  // Left as it was: only a program without locks takes a stale one over.
  PlantLockFile(EndedProcess());
  ASSERT_EQ(file.Open("C:\\KAT.DBF", OpenMode::ReadWrite), dosOk);
  EXPECT_EQ(file.Lock(), dosOk);
  file.Close();
  EXPECT_TRUE(tree_.Exists("c/KAT.LCK"));
}

}  // namespace
}  // namespace dos
