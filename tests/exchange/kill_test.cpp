// A pack or a text import killed at any moment: the catalogue's name holds
// the old or the new complete table after a pack, and after an import a
// table with every record completed before the kill and a header that fits
// the file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>

#include "dos/paths.h"
#include "dos/replacefile.h"
#include "exchange_fixture.h"
#include "support/hosttree.h"

namespace xtest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKillPoints = 24;

// Runs body in a child process and kills it after the delay (or lets it end
// when it is done before). Returns the time the child took when it ended on
// its own, or -1 when it was killed.
double RunChild(const std::function<void()>& body, std::chrono::microseconds delay) {
  std::fflush(nullptr);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  if (delay.count() >= 0) {
    usleep(static_cast<useconds_t>(delay.count()));
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  return WIFSIGNALED(status) ? -1 : took;
}

std::string ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteHost(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
// The table bytes apart from the header's date.
std::string Undated(std::string bytes) {
  if (bytes.size() > 4) bytes.replace(1, 3, "---");
  return bytes;
}

using KillTest = ExchangeTest;

TEST_F(KillTest, AKilledPackLeavesTheOldOrTheNewTable) {
  std::vector<TRow> rows;
  for (int i = 0; i < 4000; ++i) rows.push_back(Row("P" + std::to_string(i) + ".GIF", "", i % 2 == 1));
  const std::string shm = testsupport::MakeShmDir("grdex-kill");
  const bool haveShm = !shm.empty();
  if (haveShm) AddDrive('A', shm);
  for (const char* catalogue : {"C:\\KAT.DBF", "A:\\KAT.DBF"}) {
    if (catalogue[0] == 'A' && !haveShm) continue;
    SCOPED_TRACE(catalogue);
    MakeCatalogue(catalogue, rows);
    std::string host;
    ASSERT_EQ(dos::HostPathOf(catalogue, host), 0);
    const std::string oldTable = ReadHost(host);
    const auto pack = [&] {
      TDbfTable table;
      DbfOpen(table, catalogue);
      TDbfTable work;
      if (WritePackedTable(table, work, PackWorkFileName, [](int32_t) {}))
        dos::ReplaceFile(PackWorkFileName, catalogue, &work.TableFile);
      DbfClose(work);
      DbfClose(table);
    };
    const double took = RunChild(pack, std::chrono::microseconds(-1));
    ASSERT_GT(took, 0);
    const std::string newTable = Undated(ReadHost(host));
    ASSERT_EQ(newTable.size(), 321u + 2000 * 162 + 1);
    int sawOld = 0, sawNew = 0;
    // Past the measured time until one run is through: a loaded machine
    // runs slower than the measure.
    for (int k = 0; k <= kKillPoints || (sawNew == 0 && k <= 8 * kKillPoints); ++k) {
      WriteHost(host, oldTable);
      fs::remove(HostPath(PackWorkFileName));
      const auto delay = std::chrono::microseconds(static_cast<int64_t>(took * k / kKillPoints));
      RunChild(pack, delay);
      const std::string now = ReadHost(host);
      if (now == oldTable) {
        ++sawOld;
      } else {
        EXPECT_EQ(Undated(now), newTable) << "killed after " << delay.count() << " us";
        ++sawNew;
      }
    }
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
  }
  if (haveShm) testsupport::RemoveTree(shm);
}

TEST_F(KillTest, AKilledTextImportKeepsEveryCompletedRecord) {
  constexpr int kLines = 5000;
  std::string lines;
  std::vector<TExchangeValues> expected;
  for (int i = 1; i <= kLines; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "P%05d.GIF,\\D\\%05d,%d,VOL%d,BOX,1x1,2,GIF,Bemerkung %d", i, i, i, i, i);
    lines += std::string(line) + "\r\n";
    TExchangeValues values;
    SplitImportLine(line, values);
    values[0] = values[0].substr(0, 12);
    expected.push_back(values);
  }
  WriteFile("EIN.TXT", lines);
  MakeCatalogue("C:\\KAT.DBF", {});
  const std::string empty = ReadFile("KAT.DBF");
  const auto import = [&] {
    TCatalogApp& app = App();
    DbfOpen(*app.DatabaseTable, "C:\\KAT.DBF");
    app.DatabaseOpen = true;
    app.DatabaseFileName = "C:\\KAT.DBF";
    Term().Key("Enter");  // the closing count
    app.ImportTextFile("C:\\EIN.TXT");
  };
  const double took = RunChild(import, std::chrono::microseconds(-1));
  ASSERT_GT(took, 0);
  ASSERT_EQ(ReadRecords("C:\\KAT.DBF").size(), static_cast<size_t>(kLines));
  int midway = 0;
  for (int k = 0; k <= kKillPoints; ++k) {
    WriteFile("KAT.DBF", empty);
    const auto delay = std::chrono::microseconds(static_cast<int64_t>(took * k / kKillPoints));
    RunChild(import, delay);
    SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");

    const std::string file = ReadFile("KAT.DBF");
    const size_t count = cattest::HeaderCount(file);
    // The header counts whole records; an append under way may have put one
    // more record and its end marker behind them, or a part of it: a kill
    // stops a write at a page boundary.
    ASSERT_GE(file.size(), 321 + count * 162);
    ASSERT_LE(file.size(), 321 + (count + 1) * 162 + 1);
    if ((file.size() - 321) % 162 == 1) {
      EXPECT_EQ(file.back(), '\x1A');
    }
    const std::vector<TRow> stored = ReadRecords("C:\\KAT.DBF");
    ASSERT_EQ(stored.size(), count);
    midway += count > 0 && count < static_cast<size_t>(kLines);
    for (size_t n = 0; n < count; ++n) {
      if (n + 1 < count) {
        ASSERT_EQ(stored[n].values, expected[n]) << "record " << n + 1;
        continue;
      }
      // The last record may have been killed between its fields, or inside
      // the write of one (cut at a page boundary): each field holds its
      // value, a first part of it, or nothing.
      for (int f = 0; f < ExchangeFieldCount; ++f)
        EXPECT_TRUE(expected[n][f].starts_with(stored[n].values[f]))
            << "record " << n + 1 << " field " << f << ": " << stored[n].values[f];
    }
  }
  EXPECT_GT(midway, 0);  // the kills did land inside the import
}

}  // namespace
}  // namespace xtest
