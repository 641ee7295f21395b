// "Datei packen": the live records into the work table, which then takes the
// catalogue's place in one step; the catalogue loaded again.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "dos/drives.h"
#include "dos/errors.h"
#include "dos/lockholder.h"
#include "dos/paths.h"
#include "exchange_fixture.h"
#include "support/childrun.h"
#include "support/hosttree.h"
#include "support/lockless.h"
#include "tv/listbox.h"

namespace xtest {
namespace {

namespace fs = std::filesystem;

class PackTest : public ExchangeTest {
 protected:
  // Packs through the menu; the loader's message answered.
  void PackThroughMenu() {
    Term().Key("Alt-D").Type("d");
    AnswerBox();
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
  }
  void OpenDated(const std::vector<TRow>& rows, const std::string& dosName) {
    MakeCatalogue(dosName, rows);
    // An old date in the header, so the new one shows.
    std::string host;
    ASSERT_EQ(dos::HostPathOf(dosName, host), 0);
    std::string bytes = ReadHost(host);
    bytes[1] = 90, bytes[2] = 1, bytes[3] = 2;
    WriteHost(host, bytes);
    if (!Started()) Start();
    OpenCatalog(dosName);
  }
  static std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteHost(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::vector<TRow> LiveOf(std::vector<TRow> rows) {
    std::erase_if(rows, [](const TRow& r) { return r.deleted; });
    return rows;
  }
  void ExpectNoOtherProgramGetsItWhilePacked(int records = 3000);
};

const std::vector<TRow> kMixed = {Row("EINS.GIF", "a"), Row("ZWEI.GIF", "b", true),
                                  Row("DREI.PCX", "c"), Row("VIER.BMP", "d", true)};

TEST_F(PackTest, WithoutDeletedRecordsOnlyTheDateChanges) {
  const std::vector<TRow> rows = {Row("EINS.GIF", "a"), Row(" ZWEI.GIF", " b ")};
  OpenDated(rows, "C:\\KAT.DBF");
  const std::string before = ReadFile("KAT.DBF");
  PackThroughMenu();
  const std::string after = ReadFile("KAT.DBF");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(4), before.substr(4));
  const dos::TDateTime now = Term().Clock().Now();
  EXPECT_EQ(cattest::HeaderDate(after), (cattest::TDate{now.year, now.month, now.day}));
  EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei C:\\KAT.DBF enthält     2 Datensätze."});
  EXPECT_FALSE(FileExists("GRDEX$$$.DBF"));
  EXPECT_EQ(Status(), "2 Dateien in der Datenbank.");
}

// Deleted records go, the last one included: the file is shorter, the end
// marker behind the new last record; the list carries the new numbers.
TEST_F(PackTest, DeletedRecordsGoAndTheListGetsTheNewNumbers) {
  OpenDated(kMixed, "C:\\KAT.DBF");
  WriteFile("GRDEX$$$.DBF", std::string(5000, 'x'));  // a leftover work file
  PackThroughMenu();
  const std::string after = ReadFile("KAT.DBF");
  EXPECT_EQ(after.size(), 321u + 2 * 162 + 1);
  EXPECT_EQ(after.back(), '\x1A');
  EXPECT_EQ(cattest::HeaderCount(after), 2u);
  EXPECT_EQ(ReadRecords("C:\\KAT.DBF"), LiveOf(kMixed));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"DREI.PCX", "EINS.GIF"}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{2, 1}));
  EXPECT_FALSE(FileExists("GRDEX$$$.DBF"));
  const std::string dump = cattest::DbfreadDump(HostPath("KAT.DBF"));
  EXPECT_NE(dump.find("COUNT 2\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("DELETED"), std::string::npos) << dump;
}

TEST_F(PackTest, TheProgressCountsThroughDeletedRecords) {
  MakeCatalogue("C:\\KAT.DBF", kMixed);
  TDbfTable table;
  DbfOpen(table, "C:\\KAT.DBF");
  std::vector<int32_t> shown;
  TDbfTable work;
  EXPECT_TRUE(WritePackedTable(table, work, "C:\\NEU.DBF", [&](int32_t n) { shown.push_back(n); }));
  DbfClose(work);
  DbfClose(table);
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(ReadRecords("C:\\NEU.DBF"), LiveOf(kMixed));
}

// The live records go to the work table in blocks, a few writes for each
// block rather than two for every record; the blocks' edges lose nothing.
TEST_F(PackTest, TheLiveRecordsAreWrittenInBlocks) {
  std::vector<TRow> rows;
  for (int n = 1; n <= 3000; ++n)
    rows.push_back(Row("P" + std::to_string(n) + ".GIF", "Bemerkung " + std::to_string(n), n % 3 == 0));
  MakeCatalogue("C:\\KAT.DBF", rows);
  TDbfTable table;
  DbfOpen(table, "C:\\KAT.DBF");
  TDbfTable work;
  ASSERT_TRUE(WritePackedTable(table, work, "C:\\NEU.DBF", [](int32_t) {}));
  ASSERT_NE(work.ReadAhead.writes, nullptr);
  const uint64_t writes = work.ReadAhead.writes->count;
  DbfClose(work);
  DbfClose(table);
  EXPECT_LT(writes, 40u) << "writes for 2000 live records";
  EXPECT_EQ(ReadRecords("C:\\NEU.DBF"), LiveOf(rows));
  const std::string dump = cattest::DbfreadDump(HostPath("NEU.DBF"));
  EXPECT_NE(dump.find("COUNT 2000\n"), std::string::npos) << dump.substr(0, 200);
}

// A header that announces more records than the file holds: the records
// that are not there are not made up.
TEST_F(PackTest, RecordsBeyondTheEndOfACutFileAreNotMadeUp) {
  WriteFile("KAT.DBF", cattest::CatalogImage(cattest::Live({"A.GIF", "B.GIF"}), 5));
  TDbfTable table;
  DbfOpen(table, "C:\\KAT.DBF");
  TDbfTable work;
  EXPECT_TRUE(WritePackedTable(table, work, "C:\\NEU.DBF", [](int32_t) {}));
  DbfClose(work);
  DbfClose(table);
  const std::vector<TRow> packed = ReadRecords("C:\\NEU.DBF");
  ASSERT_EQ(packed.size(), 2u);
  EXPECT_EQ(packed[1].values[0], "B.GIF");
}

TEST_F(PackTest, AllDeletedIsRefusedAsEmpty) {
  OpenWith({Row("EINS.GIF", "", true)});
  const std::string before = ReadFile("KAT.DBF");
  Term().Key("Alt-D").Type("d");
  AnswerBox();
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(boxes, std::vector<std::string>{"Es sind keine Daten in der Datenbank gespeichert !"});
  EXPECT_EQ(ReadFile("KAT.DBF"), before);
  EXPECT_FALSE(FileExists("GRDEX$$$.DBF"));
}

// The catalogue on another file system than the work file: the packed
// table is copied beside it first and then takes its name.
TEST_F(PackTest, ACatalogueOnAnotherFileSystemIsReplacedThroughACopy) {
  const std::string stick = testsupport::MakeShmDir("grdex-pack");
  if (stick.empty()) GTEST_SKIP() << "no /dev/shm";
  AddDrive('A', stick);
  OpenDated(kMixed, "A:\\KAT.DBF");
  PackThroughMenu();
  EXPECT_EQ(ReadRecords("A:\\KAT.DBF"), LiveOf(kMixed));
  EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei A:\\KAT.DBF enthält     2 Datensätze."});
  EXPECT_FALSE(FileExists("GRDEX$$$.DBF"));
  EXPECT_EQ(std::distance(fs::directory_iterator(stick), fs::directory_iterator()), 1);
  testsupport::RemoveTree(stick);
}

// The work table cannot be written (a full disk): the message, and the
// catalogue stays open and unchanged.
TEST_F(PackTest, AWorkTableThatCannotBeWrittenLeavesTheCatalogueOpen) {
  std::vector<TRow> rows;
  for (int i = 0; i < 20; ++i) rows.push_back(Row("P" + std::to_string(i) + ".GIF", "", i % 2 == 1));
  OpenWith(rows);
  const std::string before = ReadFile("KAT.DBF");
  AnswerBox();
  {
    TDiskFull full(1000);
    App().PackDatabase();
  }
  EXPECT_EQ(boxes, std::vector<std::string>{"Fehler beim Packen der Datei !"});
  EXPECT_EQ(ReadFile("KAT.DBF"), before);
  EXPECT_TRUE(App().DatabaseOpen);
  EXPECT_EQ(App().EntryList->Count(), 10);
  EXPECT_FALSE(FileExists("GRDEX$$$.DBF"));
}

// The catalogue is itself named as the work table: packing would empty it.
TEST_F(PackTest, ACatalogueNamedAsTheWorkTableIsNotPacked) {
  OpenWith(kMixed, "GRDEX$$$.DBF");
  const std::string before = ReadFile("GRDEX$$$.DBF");
  AnswerBox();
  App().PackDatabase();
  EXPECT_EQ(boxes, std::vector<std::string>{"Fehler beim Packen der Datei !"});
  EXPECT_EQ(ReadFile("GRDEX$$$.DBF"), before);
  EXPECT_TRUE(App().DatabaseOpen);
}

// Whatever stands under the work table's name: the catalogue itself (a link
// or a hard link to it) is refused and keeps its bytes; anything else (a link
// to another file, a dangling link, a FIFO, a stale file) goes, never what a
// link points to, and the pack goes on.
TEST_F(PackTest, WhatStandsUnderTheWorkNameIsRemovedUnlessItIsTheCatalogue) {
  const struct {
    const char* name;
    std::function<void(const std::string& work, const std::string& catalogue, const std::string& other)> plant;
    bool refused;
  } cases[] = {
      {"a link to the catalogue", [](auto& w, auto& c, auto&) { fs::create_symlink(c, w); }, true},
      {"a hard link to the catalogue", [](auto& w, auto& c, auto&) { fs::create_hard_link(c, w); }, true},
      {"a link to another file", [](auto& w, auto&, auto& o) { fs::create_symlink(o, w); }, false},
      {"a dangling link", [](auto& w, auto& c, auto&) { fs::create_symlink(c + ".fehlt", w); }, false},
      {"a FIFO", [](auto& w, auto&, auto&) { ASSERT_EQ(mkfifo(w.c_str(), 0644), 0); }, false},
      {"a stale file", [](auto& w, auto&, auto&) { WriteHost(w, std::string(5000, 'x')); }, false},
  };
  MakeDir("DATEN");
  WriteFile("ANDERE.TXT", "bleibt");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    if (Started()) App().EmergencyClose();
    OpenDated(kMixed, "C:\\DATEN\\KAT.DBF");
    const std::string before = ReadFile("DATEN/KAT.DBF");
    const std::string work = HostPath("GRDEX$$$.DBF");
    c.plant(work, HostPath("DATEN/KAT.DBF"), HostPath("ANDERE.TXT"));
    if (c.refused) {
      AnswerBox();
      App().PackDatabase();
      EXPECT_EQ(boxes, std::vector<std::string>{"Fehler beim Packen der Datei !"});
      EXPECT_EQ(ReadFile("DATEN/KAT.DBF"), before);
      EXPECT_TRUE(App().DatabaseOpen);
    } else {
      PackThroughMenu();
      // (The box wraps the long line: its blanks run together.)
      EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei C:\\DATEN\\KAT.DBF enthält 2 Datensätze."});
      EXPECT_EQ(ReadRecords("C:\\DATEN\\KAT.DBF"), LiveOf(kMixed));
      EXPECT_FALSE(fs::exists(fs::symlink_status(work)));
    }
    EXPECT_EQ(ReadFile("ANDERE.TXT"), "bleibt");
    fs::remove(work);
  }
}

// The catalogue's name no longer holds the catalogue that was opened (the
// file was swapped meanwhile): what stands there now is not replaced.
TEST_F(PackTest, ACatalogueWhoseNameNowHoldsAnotherFileIsNotReplaced) {
  OpenWith(kMixed);
  fs::rename(HostPath("KAT.DBF"), HostPath("ALT.DBF"));
  WriteFile("KAT.DBF", "fremd");
  AnswerBox();
  App().PackDatabase();
  EXPECT_EQ(boxes, std::vector<std::string>{"Fehler beim Packen der Datei !"});
  EXPECT_EQ(ReadFile("KAT.DBF"), "fremd");
  EXPECT_FALSE(FileExists("GRDEX$$$.DBF"));
  EXPECT_TRUE(App().DatabaseOpen);
}

// A catalogue opened through a link is packed where the link points; the
// link stays a link.
TEST_F(PackTest, ACatalogueOpenedThroughALinkIsPackedWhereItPoints) {
  MakeDir("DATEN");
  MakeCatalogue("C:\\DATEN\\KAT.DBF", kMixed);
  fs::create_symlink(HostPath("DATEN/KAT.DBF"), HostPath("VERWEIS.DBF"));
  Start();
  OpenCatalog("VERWEIS");
  PackThroughMenu();
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(HostPath("VERWEIS.DBF"))));
  EXPECT_EQ(ReadRecords("C:\\DATEN\\KAT.DBF"), LiveOf(kMixed));
  EXPECT_EQ(ReadFile("DATEN/KAT.DBF").size(), 321u + 2 * 162 + 1);
  EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei C:\\VERWEIS.DBF enthält 2 Datensätze."});
}

// The lock passes to the packed table before it takes the catalogue's name:
// another program that tries all the while never gets the catalogue, on the
// work file's drive nor on another file system; once it is closed, it does.
void PackTest::ExpectNoOtherProgramGetsItWhilePacked(int records) {
  const std::string stick = testsupport::MakeShmDir("grdex-pack");
  if (!stick.empty()) AddDrive('A', stick);
  for (const char* catalogue : {"C:\\KAT.DBF", "A:\\KAT.DBF"}) {
    if (catalogue[0] == 'A' && stick.empty()) continue;
    SCOPED_TRACE(catalogue);
    if (Started()) App().EmergencyClose();
    std::vector<TRow> rows;
    for (int i = 0; i < records; ++i) rows.push_back(Row("P" + std::to_string(i) + ".GIF", "", i % 2 == 1));
    OpenDated(rows, catalogue);
    // The other program: opens and tries to lock the catalogue over and over
    // until told to stop; ends with how often it got it.
    int stop[2], tried[2];
    ASSERT_EQ(pipe(stop), 0);
    ASSERT_EQ(pipe(tried), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(stop[1]);
      close(tried[0]);
      fcntl(stop[0], F_SETFL, O_NONBLOCK);
      int got = 0, attempts = 0;
      char c = 0;
      while (read(stop[0], &c, 1) != 1) {
        TDbfTable table;
        DbfOpen(table, catalogue);
        if (table.TableFile.IsOpen()) {
          DbfLock(table);
          got += DbfResult == 0;
          ++attempts;
        }
        DbfClose(table);
        if (attempts == 1 && write(tried[1], "t", 1) != 1) _exit(3);
      }
      _exit(got > 0 ? 1 : attempts > 100 ? 0 : 2);
    }
    close(stop[0]);
    close(tried[1]);
    char c = 0;
    ASSERT_EQ(read(tried[0], &c, 1), 1);  // it tries
    close(tried[0]);
    PackThroughMenu();
    EXPECT_EQ(write(stop[1], "s", 1), 1);
    close(stop[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(ReadRecords(catalogue), LiveOf(rows));
    // The packed catalogue is held; closed, it is free.
    TDbfTable table;
    DbfOpen(table, catalogue);
    DbfLock(table);
    EXPECT_EQ(DbfResult, dos::dosLockViolation);
    App().EmergencyClose();
    DbfLock(table);
    EXPECT_EQ(DbfResult, 0);
    DbfClose(table);
  }
  if (!stick.empty()) testsupport::RemoveTree(stick);
}

TEST_F(PackTest, NoOtherProgramGetsTheCatalogueWhileItIsPacked) { ExpectNoOtherProgramGetsItWhilePacked(); }

// Where the file system keeps no locks, the lock file beside the catalogue
// does the same: it stays in place through the pack, the packed table's
// now, and goes when the catalogue is closed; the work table's goes with it.
TEST_F(PackTest, NoOtherProgramGetsItWhilePackedWithoutLocks) {
  const int status = testsupport::RunInChild([] { return testsupport::RefuseFileLocks(); }, [&] {
    // More records: the other program's tries take longer here.
    ExpectNoOtherProgramGetsItWhilePacked(12000);
    MakeCatalogue("C:\\KAT.DBF", kMixed);
    OpenCatalog("C:\\KAT.DBF");
    PackThroughMenu();
    EXPECT_EQ(ReadFile("KAT.LCK"), dos::LockFileText(dos::ThisProcess()));
    EXPECT_FALSE(FileExists("GRDEX$$$.LCK"));
    App().EmergencyClose();
    EXPECT_FALSE(FileExists("KAT.LCK"));
  });
  if (status == testsupport::kChildNotPrepared) GTEST_SKIP() << "no system call filter here";
  EXPECT_EQ(status, 0);
}

// A catalogue that may not be written is not replaced: the message, no
// catalogue open, both files there.
TEST(PackPermissions, AReadOnlyCatalogueIsNotReplaced) {
  cattest::TSharedDir shared;
  const std::string image = cattest::CatalogImage({{"A.GIF"}, {"B.GIF", true}});
  shared.Write("KAT.DBF", image, 0444);
  const int status = cattest::RunUnprivileged([&] {
    cattest::TCatalogHarness h;
    h.AddDrive('D', shared.path);
    h.Start();
    h.OpenCatalog("D:\\KAT");
    std::string box;
    h.Term().Checkpoint([&] { box = h.MessageBoxText(); }).Key("Enter");
    h.App().PackDatabase();
    EXPECT_EQ(box, "Fehler beim Packen der Datei !");
    EXPECT_FALSE(h.App().DatabaseOpen);
    EXPECT_EQ(h.Status(), "Keine Datenbank geladen.");
    EXPECT_TRUE(h.FileExists("GRDEX$$$.DBF"));
  });
  if (status == cattest::kNoUnprivilegedUser) GTEST_SKIP() << "cannot become an unprivileged user";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shared.Read("KAT.DBF"), image);
}

}  // namespace
}  // namespace xtest
