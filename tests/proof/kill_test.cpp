// Killed at any moment: a child takes over a disk of many pictures through the
// keyboard ("~A~lles übernehmen", every record dialog confirmed) and is killed
// with SIGKILL after delays spread over the whole run. Each time the catalogue
// must open with every record that was completed, in order, whole, and a
// header that counts them (but perhaps the last, whose count was being
// written): read without the engine, with the engine, and by dbfread.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "catalog/catalog_fixture.h"
#include "dbf/dbf.h"
#include "dos/drives.h"
#include "dos/paths.h"
#include "intake/intake_fixture.h"
#include "proof/pictures.h"
#include "proof/tablefile.h"
#include "support/childrun.h"
#include "support/hosttree.h"
#include "support/killedtable.h"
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
// opens KAT.DBF, reads drive A, calls ready when the take-over starts, and
// confirms every proposal; then closes the catalogue and ends.
[[noreturn]] void TakeOverInChild(const std::string& cDir, const std::string& aDir,
                                  const std::function<void()>& ready) {
  if (std::freopen("/dev/null", "w", stdout) == nullptr || chdir(cDir.c_str()) != 0) _exit(3);
  dos::TDriveMap drives = dos::TDriveMap::Parse("", "");
  drives.Set('C', cDir);
  drives.Set('A', aDir);
  dos::ConfigureDrives(drives);
  tv::TVirtualDriver term(80, 25);
  TCatalogApp app(term);
  term.Key("F3").Type("KAT").Key("Enter").Key("Enter");
  term.Key("F9").Key("Ctrl-Y").Type("A").Key("Enter");
  term.Checkpoint(ready);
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
    const testsupport::TKilledChild child = testsupport::RunChildKilledAfter(
        [&](const std::function<void()>& ready) { TakeOverInChild(cDir_, aDir_, ready); }, delay);
    if (took) *took = child.took;
    EXPECT_TRUE(child.began) << "the child did not reach the take-over";
    return child.status;
  }

  struct TLeftOver {
    int complete = 0;          // records complete, in order, in view
    bool countBehind = false;  // the last of them not yet counted by the header
    bool hiddenTail = false;   // a record begun behind the end marker
  };

  // What a killed run left: every record in view complete and in order, the
  // header counting them all but perhaps the last, whose count was being
  // written; nothing of a record begun is in view. The engine opens it with
  // the counted records, dbfread (reading to the marker) sees those in view.
  TLeftOver CheckLeftOver(const std::string& when, bool withDbfread) {
    SCOPED_TRACE(when);
    TLeftOver left;
    const std::string bytes = testsupport::ReadHostBytes(Catalogue());
    const testsupport::TKilledTable file = testsupport::CheckKilledTable(bytes, [](uint32_t n) {
      if (n < 1 || n > static_cast<uint32_t>(kFiles)) return std::vector<std::string>{};
      const TValues v = Expected(static_cast<int>(n - 1));
      return std::vector<std::string>{cattest::CatalogRecordImage(false, {v.begin(), v.end()})};
    });
    for (const std::string& problem : file.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(bytes.substr(8, kHeaderLength - 8), cattest::CatalogHeaderImage(0).substr(8));
    left.complete = static_cast<int>(file.inView.size());
    left.countBehind = file.countBehind;
    left.hiddenTail = file.hiddenTail;

    TDbfTable table;
    std::string dosPath;
    EXPECT_EQ(dos::DosPathOfHost(Catalogue(), dosPath), 0);
    DbfOpen(table, dosPath);
    EXPECT_EQ(DbfResult, dbfOk);
    EXPECT_EQ(table.RecordCount, static_cast<int32_t>(file.counted));
    for (int32_t n = 1; n <= table.RecordCount; ++n) {
      DbfGoto(table, n);
      const TValues expected = Expected(n - 1);
      for (int f = 0; f < kFieldCount; ++f) EXPECT_EQ(DbfGetField(table, kTableFields[f].name), expected[f]);
    }
    DbfClose(table);

    if (withDbfread) {
      std::vector<std::vector<std::string>> inView;
      for (int n = 0; n < left.complete; ++n) {
        const TValues v = Expected(n);
        inView.push_back(std::vector<std::string>(v.begin(), v.end()));
      }
      EXPECT_EQ(intake_test::LiveRecordsByDbfread(Catalogue()), inView);
    }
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
  const TLeftOver all = CheckLeftOver("uninterrupted", true);
  ASSERT_EQ(all.complete, kFiles);
  ASSERT_FALSE(all.countBehind);

  // Then killed at points spread over that time.
  std::map<int, int> completedAtKill;  // records complete -> kills
  int behind = 0, hidden = 0;
  for (int k = 0; k < kKills; ++k) {
    WriteEmptyCatalogue();
    const auto delay = whole * k / kKills;
    const int killed = RunChild(delay);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(delay).count();
    const TLeftOver left = CheckLeftOver("kill " + std::to_string(k) + " after " + std::to_string(micros) +
                                             " µs, status " + std::to_string(killed),
                                         k % 4 == 0);
    ++completedAtKill[left.complete];
    behind += left.countBehind;
    hidden += left.hiddenTail;
    if (HasFailure()) break;
  }
  std::string points;
  for (const auto& [complete, kills] : completedAtKill)
    points += " " + std::to_string(complete) + (kills > 1 ? "x" + std::to_string(kills) : "");
  std::printf("take-over of %d files: %lld µs uninterrupted; %d kills, records complete at them:%s;"
              " header count one behind %d, a record begun behind the marker %d\n",
              kFiles, static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(whole).count()),
              kKills, points.c_str(), behind, hidden);
  // The kills fell at many different points of the take-over.
  EXPECT_GE(completedAtKill.size(), 8u);
}

}  // namespace
}  // namespace proof
