// Killed at any moment: a child takes over a disk of many pictures through the
// keyboard ("~A~lles übernehmen", every record dialog confirmed) and is killed
// with SIGKILL after delays spread over the whole run. Each time the catalogue
// must open with every record that was completed, in order, and a header that
// agrees with the file's size: read without the engine, with the engine, and
// by dbfread.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "catalog/catalog_fixture.h"
#include "dbf/dbf.h"
#include "dos/drives.h"
#include "dos/paths.h"
#include "intake/intake_fixture.h"
#include "proof/pictures.h"
#include "proof/tablefile.h"
#include "shell/app.h"
#include "support/hosttree.h"
#include "tv/driver/virtualdriver.h"

namespace proof {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 200;
constexpr int kKills = 50;
const char* const kLabel = "KILL01";

std::string FileName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "P%04d", i + 1);
  return name + std::string(kPictures[i % 5].extension);
}

// The record the take-over of file i stores, in table order.
TValues Expected(int i) {
  const TPicture& p = kPictures[i % 5];
  return {FileName(i), "A:\\", kLabel, "", p.size, p.res, p.colors, p.type, ""};
}

// The child: the application on a virtual terminal, C: and A: as given. It
// opens KAT.DBF, reads drive A, tells the parent through ready that the
// take-over starts, and confirms every proposal; then closes the catalogue
// and ends.
[[noreturn]] void TakeOverInChild(const std::string& cDir, const std::string& aDir, int ready) {
  if (std::freopen("/dev/null", "w", stdout) == nullptr || chdir(cDir.c_str()) != 0) _exit(3);
  dos::TDriveMap drives = dos::TDriveMap::Parse("", "");
  drives.Set('C', cDir);
  drives.Set('A', aDir);
  dos::ConfigureDrives(drives);
  tv::TVirtualDriver term(80, 25);
  TCatalogApp app(term);
  term.Key("F3").Type("KAT").Key("Enter").Key("Enter");
  term.Key("F9").Key("Ctrl-Y").Type("A").Key("Enter");
  term.Checkpoint([ready] {
    if (write(ready, "g", 1) != 1) _exit(5);
  });
  term.Key("Alt-A");
  for (int i = 0; i < kFiles; ++i) term.Key("Enter");
  term.Key("F2");
  try {
    app.Run();
  } catch (const tv::TScriptExhausted&) {
  }
  _exit(app.DatabaseOpen ? 4 : 0);
}

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testsupport::MakeTempDir("grdex-kill");
    cDir_ = root_ + "/c";
    aDir_ = root_ + "/a";
    fs::create_directories(cDir_);
    fs::create_directories(aDir_);
    intake_test::WriteHostFile(aDir_ + "/.volume-label", std::string(kLabel) + "\n");
    for (int i = 0; i < kFiles; ++i) intake_test::CopyPicture(aDir_, kPictures[i % 5].fixture, FileName(i));
  }
  void TearDown() override { testsupport::RemoveTree(root_); }

  std::string Catalogue() const { return cDir_ + "/KAT.DBF"; }
  void WriteEmptyCatalogue() const { intake_test::WriteHostFile(Catalogue(), cattest::CatalogImage({})); }

  // Runs the child; kills it delay after the take-over began, unless delay
  // is negative. Returns its wait status; took is how long the take-over ran.
  int RunChild(Clock::duration delay, Clock::duration* took = nullptr) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      close(ready[0]);
      TakeOverInChild(cDir_, aDir_, ready[1]);
    }
    close(ready[1]);
    char go = 0;
    const bool began = read(ready[0], &go, 1) == 1;
    close(ready[0]);
    const auto start = Clock::now();
    if (began && delay >= Clock::duration::zero()) {
      std::this_thread::sleep_until(start + delay);
      kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (took) *took = Clock::now() - start;
    EXPECT_TRUE(began) << "the child did not reach the take-over";
    return status;
  }

  struct TLeftOver {
    int complete = 0;        // records complete, in order
    bool cut = false;        // the last counted record cut between its field writes
    bool countBehind = false;  // one blank record held that the header does not count yet
    bool countAhead = false;   // the header counts one record more than held
  };

  // What a killed run left: every counted record complete and in order but
  // perhaps the last, which may be cut between its field writes (they are
  // written in table order). The header's count may be one off the size
  // only around the record being appended: it then holds no completed
  // record more or less than the count says.
  TLeftOver CheckLeftOver(const std::string& when) {
    SCOPED_TRACE(when);
    TLeftOver left;
    const TTableFile file = ReadTableFile(Catalogue());
    EXPECT_TRUE(file.present);
    left.countBehind = file.recordsHeld == file.headerCount + 1u;
    left.countAhead = file.recordsHeld + 1u == file.headerCount;
    for (const std::string& problem : file.problems)
      if (!(left.countBehind || left.countAhead) || problem.rfind("header counts", 0) != 0)
        ADD_FAILURE() << problem;
    for (const TStoredRecord& record : file.uncounted)
      EXPECT_EQ(record, TStoredRecord{}) << "a record beyond the header's count is not blank";
    for (size_t n = 0; n < file.records.size(); ++n) {
      const TStoredRecord& record = file.records[n];
      const TValues expected = Expected(static_cast<int>(n));
      EXPECT_FALSE(record.deleted) << "record " << n + 1;
      if (record.values == expected) {
        ++left.complete;
        continue;
      }
      left.cut = true;
      EXPECT_EQ(n + 1, file.records.size()) << "record " << n + 1 << " is incomplete but not the last";
      int filled = 0;
      while (filled < kFieldCount && record.values[filled] == expected[filled]) ++filled;
      for (int f = filled; f < kFieldCount; ++f)
        EXPECT_EQ(record.values[f], "") << "record " << n + 1 << " field " << kTableFields[f].name;
    }

    // The engine opens it with the records both header and size vouch for.
    TDbfTable table;
    std::string dosPath;
    EXPECT_EQ(dos::DosPathOfHost(Catalogue(), dosPath), 0);
    DbfOpen(table, dosPath);
    EXPECT_EQ(DbfResult, dbfOk);
    EXPECT_EQ(table.RecordCount, static_cast<int32_t>(file.records.size()));
    for (int32_t n = 1; n <= table.RecordCount; ++n) {
      DbfGoto(table, n);
      for (int f = 0; f < kFieldCount; ++f)
        EXPECT_EQ(DbfGetField(table, kTableFields[f].name), file.records[n - 1].values[f]);
    }
    DbfClose(table);
    return left;
  }

  std::string root_, cDir_, aDir_;
};

TEST_F(KillTest, TakeOverKilledAnywhereLeavesEveryCompletedRecord) {
  // Uninterrupted first: how long the whole run takes, and its result.
  WriteEmptyCatalogue();
  Clock::duration whole{};
  const int status = RunChild(Clock::duration(-1), &whole);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  ASSERT_EQ(CheckLeftOver("uninterrupted").complete, kFiles);
  std::vector<std::vector<std::string>> all;
  for (int i = 0; i < kFiles; ++i) {
    const TValues v = Expected(i);
    all.push_back(std::vector<std::string>(v.begin(), v.end()));
  }
  EXPECT_EQ(intake_test::LiveRecordsByDbfread(Catalogue()), all);

  // Then killed at points spread over that time.
  std::map<int, int> completedAtKill;  // records complete -> kills
  int cut = 0, behind = 0, ahead = 0;
  for (int k = 0; k < kKills; ++k) {
    WriteEmptyCatalogue();
    const auto delay = whole * k / kKills;
    const int killed = RunChild(delay);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(delay).count();
    const TLeftOver left = CheckLeftOver("kill " + std::to_string(k) + " after " + std::to_string(micros) +
                                         " µs, status " + std::to_string(killed));
    ++completedAtKill[left.complete];
    cut += left.cut;
    behind += left.countBehind;
    ahead += left.countAhead;
    // The independent reader reads up to the end-of-file mark: every record
    // the file holds, counted or not.
    if (k % 4 == 0) {
      const TTableFile file = ReadTableFile(Catalogue());
      std::vector<std::vector<std::string>> held;
      for (const auto* part : {&file.records, &file.uncounted})
        for (const TStoredRecord& r : *part) held.push_back(std::vector<std::string>(r.values.begin(), r.values.end()));
      EXPECT_EQ(intake_test::LiveRecordsByDbfread(Catalogue()), held) << "kill " << k;
    }
    if (HasFailure()) break;
  }
  std::string points;
  for (const auto& [complete, kills] : completedAtKill)
    points += " " + std::to_string(complete) + (kills > 1 ? "x" + std::to_string(kills) : "");
  std::printf("take-over of %d files: %lld µs uninterrupted; %d kills, records complete at them:%s;"
              " last record cut %d times, header count one behind %d, one ahead %d\n",
              kFiles, static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(whole).count()),
              kKills, points.c_str(), cut, behind, ahead);
  // The kills fell at many different points of the take-over.
  EXPECT_GE(completedAtKill.size(), 8u);
}

}  // namespace
}  // namespace proof
