// Killed at any moment: a child program stores entries (a text import, a
// table import, editing entry after entry) or packs its catalogue, and is
// killed with SIGKILL at points spread over the whole run. Every record is
// then complete or absent, the header counts the records wholly in the file
// (but perhaps the last, whose count was being written), the engine and
// dbfread read what is in view; a pack, and the extension of a catalogue by
// grafidex extend, leave the old or the new table under the catalogue's
// name, nothing in between.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>

#include "cli/args.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "dos/paths.h"
#include "exchange_fixture.h"
#include "intake/intake_fixture.h"
#include "support/childrun.h"
#include "support/hosttree.h"
#include "support/killedtable.h"

namespace xtest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKillPoints = 50;

using TBody = std::function<void(const std::function<void()>& ready)>;

// The child's stdout is not the test's.
testsupport::TKilledChild RunChild(const TBody& body, Clock::duration delay) {
  const testsupport::TKilledChild child = testsupport::RunChildKilledAfter(
      [&](const std::function<void()>& ready) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(3);
        body(ready);
      },
      delay);
  EXPECT_TRUE(child.began) << "the child did not reach its work";
  return child;
}

std::string Micros(Clock::duration d) {
  return std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(d).count()) + " µs";
}

void WriteHost(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
// The table bytes apart from the header's date.
std::string Undated(std::string bytes) {
  if (bytes.size() > 4) bytes.replace(1, 3, "---");
  return bytes;
}

// A record image (flag and fields, file order) of exchange values.
std::string ImageOf(const TExchangeValues& v, bool deleted = false) {
  return cattest::CatalogRecordImage(deleted, {v[0], v[1], v[3], v[4], v[2], v[5], v[6], v[7], v[8]});
}

std::vector<std::string> AsDbfreadRecord(const std::string& image) {
  std::vector<std::string> values;
  size_t at = 1;
  for (const cattest::TCatalogField& f : cattest::kCatalogFields) {
    std::string v = image.substr(at, static_cast<size_t>(f.length));
    while (!v.empty() && v.back() == ' ') v.pop_back();
    values.push_back(v);
    at += static_cast<size_t>(f.length);
  }
  return values;
}

class KillTest : public ExchangeTest {
 protected:
  // Opens the catalogue in the child's program (it is locked from then on).
  void OpenInChild(const std::string& dosName) {
    TCatalogApp& app = App();
    Term().Key("Enter");  // the loader's message
    app.LoadDatabase(dosName);
    if (!app.DatabaseOpen) _exit(6);
  }

  // Kills the child at kKillPoints points over the run it takes when left
  // alone, restoring the catalogue's bytes before each run, and checks what
  // each kill left: allowed(n) lists the images record n may hold. Returns
  // how many kills left a table with some but not all of the work done.
  int KillAtEveryPoint(const std::string& what, const std::string& dosName, const std::string& initial,
                       const TBody& body,
                       const std::function<std::vector<std::string>(uint32_t)>& allowed, size_t done) {
    std::string host;
    EXPECT_EQ(dos::HostPathOf(dosName, host), 0);
    WriteHost(host, initial);
    const testsupport::TKilledChild whole = RunChild(body, Clock::duration(-1));
    EXPECT_TRUE(whole.finished) << what;
    EXPECT_EQ(CheckKilled(host, allowed, true).inView.size(), done) << what << " uninterrupted";
    int midway = 0, behind = 0;
    for (int k = 0; k < kKillPoints; ++k) {
      WriteHost(host, initial);
      const auto delay = whole.took * k / kKillPoints;
      RunChild(body, delay);
      SCOPED_TRACE(what + " killed after " + Micros(delay));
      const testsupport::TKilledTable left = CheckKilled(host, allowed, k % 5 == 0);
      midway += left.inView.size() > 0 && left.inView.size() < done;
      behind += left.countBehind;
      if (HasFailure()) break;
    }
    std::printf("%s: %s uninterrupted, %d of %d kills midway, header count one behind %d\n", what.c_str(),
                Micros(whole.took).c_str(), midway, kKillPoints, behind);
    return midway;
  }

  // A table replaced whole (pack, extend): the child is killed at kKillPoints
  // points over the run it takes when left alone (and on, until one run got
  // through: a loaded machine runs slower than the measure), the catalogue's
  // bytes restored and the work file removed before each. Each kill leaves
  // the old table or the one of the whole run (of newSize bytes), apart
  // from the header's date, and both are seen.
  void KillLeavesOldOrNew(const std::string& what, const std::string& host, const TBody& body, size_t newSize) {
    const std::string oldTable = testsupport::ReadHostBytes(host);
    const testsupport::TKilledChild whole = RunChild(body, Clock::duration(-1));
    ASSERT_TRUE(whole.finished) << what;
    const std::string newTable = Undated(testsupport::ReadHostBytes(host));
    ASSERT_EQ(newTable.size(), newSize) << what;
    int sawOld = 0, sawNew = 0;
    for (int k = 0; k <= kKillPoints || (sawNew == 0 && k <= 8 * kKillPoints); ++k) {
      WriteHost(host, oldTable);
      fs::remove(HostPath(PackWorkFileName));
      const auto delay = whole.took * k / kKillPoints;
      RunChild(body, delay);
      const std::string now = testsupport::ReadHostBytes(host);
      if (now == oldTable) {
        ++sawOld;
      } else {
        EXPECT_EQ(Undated(now), newTable) << what << " killed after " << Micros(delay);
        ++sawNew;
      }
      if (HasFailure()) break;
    }
    std::printf("%s: %s uninterrupted, old table after %d kills, new after %d\n", what.c_str(),
                Micros(whole.took).c_str(), sawOld, sawNew);
    EXPECT_GT(sawOld, 0) << what;
    EXPECT_GT(sawNew, 0) << what;
  }

  // The file read byte by byte, by the engine and (when asked) by dbfread.
  testsupport::TKilledTable CheckKilled(const std::string& host,
                                        const std::function<std::vector<std::string>(uint32_t)>& allowed,
                                        bool withDbfread) {
    const testsupport::TKilledTable file = testsupport::CheckKilledTable(testsupport::ReadHostBytes(host), allowed);
    for (const std::string& problem : file.problems) ADD_FAILURE() << problem;
    std::string dosPath;
    EXPECT_EQ(dos::DosPathOfHost(host, dosPath), 0);
    const std::vector<TRow> engine = ReadRecords(dosPath);
    EXPECT_EQ(engine.size(), file.counted);
    for (size_t n = 0; n < engine.size() && n < file.inView.size(); ++n)
      EXPECT_EQ(ImageOf(engine[n].values, engine[n].deleted), file.inView[n]) << "record " << n + 1;
    if (withDbfread) {
      std::vector<std::vector<std::string>> live;
      for (const std::string& image : file.inView)
        if (image[0] != '*') live.push_back(AsDbfreadRecord(image));
      EXPECT_EQ(intake_test::LiveRecordsByDbfread(host), live);
    }
    return file;
  }
};

TEST_F(KillTest, AKilledTextImportKeepsEveryCompletedRecordWhole) {
  constexpr int kLines = 3000;
  std::string lines;
  std::vector<std::string> images;
  for (int i = 1; i <= kLines; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "P%05d.GIF,\\D\\%05d,%d,VOL%d,BOX,1x1,2,GIF,Bemerkung %d", i, i, i, i, i);
    lines += std::string(line) + "\r\n";
    TExchangeValues values;
    SplitImportLine(line, values);
    images.push_back(ImageOf(values));
  }
  WriteFile("EIN.TXT", lines);
  const std::string empty = cattest::CatalogImage({});
  const auto import = [&](const std::function<void()>& ready) {
    OpenInChild("C:\\KAT.DBF");
    Term().Key("Enter");  // the closing count
    ready();
    App().ImportTextFile("C:\\EIN.TXT");
  };
  const auto allowed = [&](uint32_t n) {
    return n >= 1 && n <= images.size() ? std::vector<std::string>{images[n - 1]} : std::vector<std::string>{};
  };
  EXPECT_GT(KillAtEveryPoint("text import", "C:\\KAT.DBF", empty, import, allowed, kLines), 0);
}

// The foreign table's live records arrive from its last to its first.
TEST_F(KillTest, AKilledTableImportKeepsEveryCompletedRecordWhole) {
  constexpr int kRecords = 3000;
  std::vector<TRow> rows;
  for (int i = 1; i <= kRecords; ++i) rows.push_back(Row("F" + std::to_string(i) + ".PCX", "aus " + std::to_string(i), i % 7 == 0));
  MakeCatalogue("C:\\FREMD.DBF", rows);
  std::vector<std::string> images;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    if (!row->deleted) images.push_back(ImageOf(row->values));
  const std::string foreign = ReadFile("FREMD.DBF");
  const auto import = [&](const std::function<void()>& ready) {
    OpenInChild("C:\\KAT.DBF");
    Term().Key("Enter");  // the closing count
    ready();
    App().ImportForeignTable("C:\\FREMD.DBF", DefaultFieldMapping());
  };
  const auto allowed = [&](uint32_t n) {
    return n >= 1 && n <= images.size() ? std::vector<std::string>{images[n - 1]} : std::vector<std::string>{};
  };
  EXPECT_GT(KillAtEveryPoint("table import", "C:\\KAT.DBF", cattest::CatalogImage({}), import, allowed,
                             images.size()),
            0);
  EXPECT_EQ(ReadFile("FREMD.DBF"), foreign);
}

// Entry after entry changed through the record dialog: each record holds its
// old values or its new ones, never some of each.
TEST_F(KillTest, AKilledEditLeavesEachRecordOldOrNew) {
  constexpr int kEntries = 200;
  std::vector<TRow> rows;
  std::vector<std::string> before, after;
  for (int i = 1; i <= kEntries; ++i) {
    char name[16], changed[16];
    std::snprintf(name, sizeof name, "P%04d.GIF", i);
    std::snprintf(changed, sizeof changed, "E%04d.GIF", i);
    rows.push_back(Row(name, "alt"));
    before.push_back(ImageOf(rows.back().values));
    TRow edited = rows.back();
    edited.values[0] = changed;
    edited.values[8] = "neu " + std::to_string(i);
    after.push_back(ImageOf(edited.values));
  }
  MakeCatalogue("C:\\KAT.DBF", rows);
  const std::string initial = ReadFile("KAT.DBF");
  const auto edit = [&](const std::function<void()>& ready) {
    OpenInChild("C:\\KAT.DBF");
    Term().Checkpoint(ready);
    for (int i = 1; i <= kEntries; ++i) {
      char changed[16];
      std::snprintf(changed, sizeof changed, "E%04d.GIF", i);
      Term().Key("F4").Type(changed);
      for (int tab = 0; tab < 8; ++tab) Term().Key("Tab");  // to the remark
      Term().Type("neu " + std::to_string(i)).Key("Enter").Key("Down");
    }
    Term().Wait(0);
    Run();
  };
  const auto allowed = [&](uint32_t n) {
    return n >= 1 && n <= before.size() ? std::vector<std::string>{before[n - 1], after[n - 1]}
                                        : std::vector<std::string>{};
  };
  std::string host;
  ASSERT_EQ(dos::HostPathOf("C:\\KAT.DBF", host), 0);
  // Edits change no count: what they got to shows in how many records are new.
  int midway = 0;
  WriteHost(host, initial);
  const testsupport::TKilledChild whole = RunChild(edit, Clock::duration(-1));
  ASSERT_TRUE(whole.finished);
  const auto newRecords = [&] {
    const std::string bytes = testsupport::ReadHostBytes(host);
    int changed = 0;
    for (int n = 1; n <= kEntries; ++n) changed += bytes.substr(321 + (n - 1) * 162, 162) == after[n - 1];
    return changed;
  };
  CheckKilled(host, allowed, true);
  ASSERT_EQ(newRecords(), kEntries);
  for (int k = 0; k < kKillPoints; ++k) {
    WriteHost(host, initial);
    const auto delay = whole.took * k / kKillPoints;
    RunChild(edit, delay);
    SCOPED_TRACE("edit killed after " + Micros(delay));
    const testsupport::TKilledTable left = CheckKilled(host, allowed, k % 5 == 0);
    EXPECT_EQ(left.counted, static_cast<uint32_t>(kEntries));
    EXPECT_FALSE(left.countBehind || left.hiddenTail);
    const int changed = newRecords();
    midway += changed > 0 && changed < kEntries;
    if (HasFailure()) break;
  }
  std::printf("edit: %s uninterrupted, %d of %d kills midway\n", Micros(whole.took).c_str(), midway, kKillPoints);
  EXPECT_GT(midway, 0);
}

// The pack through the program (the reload included), on the drive of the
// work file and on another file system.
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
    const auto pack = [&](const std::function<void()>& ready) {
      OpenInChild(catalogue);
      Term().Key("Enter");  // the reload's message
      ready();
      App().PackDatabase();
    };
    KillLeavesOldOrNew(std::string("pack on ") + catalogue[0], host, pack, 321u + 2000 * 162 + 1);
  }
  if (haveShm) testsupport::RemoveTree(shm);
}

// grafidex extend, in the child's process: the catalogue's name holds the
// classic table or the whole extended one, never a mix, and the work file
// beside it is the only thing a kill may leave behind.
TEST_F(KillTest, AKilledExtendLeavesTheOldOrTheNewTable) {
  std::vector<TRow> rows;
  for (int i = 0; i < 4000; ++i) rows.push_back(Row("P" + std::to_string(i) + ".GIF", "", i % 3 == 1));
  MakeCatalogue("C:\\KAT.DBF", rows);
  const std::string host = HostPath("KAT.DBF");
  const auto extend = [&](const std::function<void()>& ready) {
    TStringOutput out, err;
    TCliStreams io{out, err};
    const TCliArgs args = ParseArguments({"extend", host});
    ready();
    if (RunCliCommand(args, TPictureTypes(), io) != 0) _exit(7);
  };
  KillLeavesOldOrNew("extend", host, extend, 32u + 19 * 32 + 1 + 4000u * 589 + 1);
}

}  // namespace
}  // namespace xtest
