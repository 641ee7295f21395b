// Whole records: field changes wait until the record is complete and then go
// to the file in one write; an appended record is counted once it is in the
// file. Tables opened for reading only, locks, and work tables made afresh.
#include <unistd.h>

#include <functional>

#include "dbftest.h"
#include "dos/errors.h"

namespace dbftest {
namespace {

using WholeRecordTest = DbfTest;

constexpr size_t kFirstRecord = 321;

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }
// Record n's 162 bytes, flag first.
std::string RecordBytes(const Bytes& file, int n) { return Text(file).substr(kFirstRecord + (n - 1) * 162, 162); }
uint32_t HeaderCount(const Bytes& file) {
  return file[4] | file[5] << 8 | file[6] << 16 | static_cast<uint32_t>(file[7]) << 24;
}

// A record as the catalogue file holds it: flag, NAME, blank DIR, ..., REMARK.
std::string Image(char flag, const std::string& name, const std::string& dir, const std::string& remark) {
  std::string r(162, ' ');
  r[0] = flag;
  r.replace(1, name.size(), name);
  r.replace(13, dir.size(), dir);
  r.replace(132, remark.size(), remark);
  return r;
}

// A change of record 2 reaches the file with whatever completes the record,
// and not before; DbfGetField shows the record as read until it is read again.
TEST_F(WholeRecordTest, AChangedRecordReachesTheFileOnceItIsComplete) {
  const struct {
    const char* name;
    std::function<void(TDbfTable&)> complete;
  } cases[] = {
      {"goto another record", [](TDbfTable& t) { DbfGoto(t, 1); }},
      {"goto the same record", [](TDbfTable& t) { DbfGoto(t, 2); }},
      {"skip", [](TDbfTable& t) { DbfSkip(t); }},
      {"append", [](TDbfTable& t) { DbfAppendBlank(t); }},
      {"flush", [](TDbfTable& t) { DbfFlush(t); }},
      {"close", [](TDbfTable& t) { DbfClose(t); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteCatalog("CAT", {"A.GIF", "B.GIF", "C.GIF"});
    const Bytes before = ReadBytes("CAT.dbf");
    TDbfTable table;
    DbfOpen(table, "CAT");
    DbfGoto(table, 2);
    DbfSetField(table, CatalogField::Name, "NEU.GIF");
    DbfSetField(table, CatalogField::Remark, "anders");
    ASSERT_EQ(DbfResult, 0);
    EXPECT_EQ(ReadBytes("CAT.dbf"), before);
    EXPECT_EQ(DbfGetField(table, CatalogField::Name), "B.GIF");
    EXPECT_EQ(DbfGetField(table, CatalogField::Remark), "");

    c.complete(table);
    EXPECT_EQ(DbfResult, 0);
    const Bytes after = ReadBytes("CAT.dbf");
    EXPECT_EQ(RecordBytes(after, 2), Image(' ', "NEU.GIF", "\\PICS\\B.GIF", "anders"));
    EXPECT_EQ(RecordBytes(after, 1), RecordBytes(before, 1));
    EXPECT_EQ(RecordBytes(after, 3), RecordBytes(before, 3));
    // Read again, the record shows what was written; without a new read, what
    // was read before.
    if (std::string(c.name) == "goto the same record") {
      EXPECT_EQ(DbfGetField(table, CatalogField::Name), "NEU.GIF");
    }
    if (std::string(c.name) == "flush") {
      EXPECT_EQ(DbfGetField(table, CatalogField::Name), "B.GIF");
    }
    DbfClose(table);
  }
}

// Nothing of an appended record is in the file before it is complete; then
// the record with the marker behind it, and its count.
TEST_F(WholeRecordTest, AnAppendedRecordIsCountedOnceItIsWhollyInTheFile) {
  TDbfTable table;
  CreateCatalog(table, "CAT");
  const Bytes empty = ReadBytes("CAT.dbf");
  DbfAppendBlank(table);
  DbfSetField(table, CatalogField::Name, "A.GIF");
  DbfSetField(table, CatalogField::Dir, "\\X");
  ASSERT_EQ(DbfResult, 0);
  EXPECT_EQ(table.RecordCount, 1);
  EXPECT_EQ(table.CurrentRecord, 1);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "");  // as appended
  EXPECT_FALSE(DbfIsDeleted(table));
  EXPECT_EQ(ReadBytes("CAT.dbf"), empty);

  DbfFlush(table);
  ASSERT_EQ(DbfResult, 0);
  Bytes file = ReadBytes("CAT.dbf");
  ASSERT_EQ(file.size(), 484u);
  EXPECT_EQ(HeaderCount(file), 1u);
  EXPECT_EQ(RecordBytes(file, 1), Image(' ', "A.GIF", "\\X", ""));
  EXPECT_EQ(file.back(), 0x1A);
  DbfFlush(table);  // nothing waits any more
  EXPECT_EQ(DbfResult, 0);
  EXPECT_EQ(ReadBytes("CAT.dbf"), file);

  // The next append completes the one before it.
  DbfAppendBlank(table);
  DbfSetField(table, CatalogField::Name, "B.GIF");
  DbfAppendBlank(table);
  file = ReadBytes("CAT.dbf");
  EXPECT_EQ(file.size(), 321u + 2 * 162 + 1);
  EXPECT_EQ(HeaderCount(file), 2u);
  EXPECT_EQ(table.RecordCount, 3);
  DbfClose(table);
  file = ReadBytes("CAT.dbf");
  EXPECT_EQ(file.size(), 321u + 3 * 162 + 1);
  EXPECT_EQ(HeaderCount(file), 3u);
}

// Records that straddle a page of the file are written whole as well, across
// many pages.
TEST_F(WholeRecordTest, RecordsAcrossPageBoundariesArriveWhole) {
  TDbfTable table;
  CreateCatalog(table, "CAT");
  for (int n = 1; n <= 100; ++n) {
    DbfAppendBlank(table);
    DbfSetField(table, CatalogField::Name, "P" + std::to_string(n) + ".GIF");
    DbfSetField(table, CatalogField::Remark, "Bemerkung " + std::to_string(n));
  }
  DbfClose(table);
  const Bytes file = ReadBytes("CAT.dbf");
  ASSERT_EQ(file.size(), 321u + 100 * 162 + 1);
  EXPECT_EQ(HeaderCount(file), 100u);
  for (int n = 1; n <= 100; ++n)
    EXPECT_EQ(RecordBytes(file, n),
              Image(' ', "P" + std::to_string(n) + ".GIF", "", "Bemerkung " + std::to_string(n)))
        << n;
}

// Deleting the record that waits: an appended one takes the flag with it; a
// changed one gets the flag at once, and its fields keep it when written.
TEST_F(WholeRecordTest, DeletingTheRecordThatWaits) {
  WriteCatalog("CAT", {"A.GIF", "B.GIF"});
  TDbfTable table;
  DbfOpen(table, "CAT");
  const Bytes before = ReadBytes("CAT.dbf");
  DbfAppendBlank(table);
  DbfSetField(table, CatalogField::Name, "C.GIF");
  DbfDelete(table);
  EXPECT_EQ(DbfResult, 0);
  EXPECT_TRUE(DbfIsDeleted(table));
  EXPECT_EQ(ReadBytes("CAT.dbf"), before);
  DbfFlush(table);
  EXPECT_EQ(RecordBytes(ReadBytes("CAT.dbf"), 3), Image('*', "C.GIF", "", ""));

  DbfGoto(table, 2);
  DbfSetField(table, CatalogField::Name, "NEU.GIF");
  DbfDelete(table);
  EXPECT_EQ(ReadBytes("CAT.dbf")[kFirstRecord + 162], '*');
  EXPECT_TRUE(DbfIsDeleted(table));
  DbfGoto(table, 1);
  EXPECT_EQ(RecordBytes(ReadBytes("CAT.dbf"), 2), Image('*', "NEU.GIF", "\\PICS\\B.GIF", ""));
  DbfClose(table);
}

// Opened for reading only: every write is refused, nothing reaches the file,
// and no lock keeps a writer out.
TEST_F(WholeRecordTest, ATableOpenedForReadingOnlyRefusesWritesAndTakesNoLock) {
  WriteCatalog("CAT", {"A.GIF", "B.GIF"});
  const Bytes before = ReadBytes("CAT.dbf");
  TDbfTable reader;
  DbfOpenReadOnly(reader, "CAT");
  ASSERT_EQ(DbfResult, 0);
  EXPECT_EQ(reader.RecordCount, 2);
  EXPECT_EQ(DbfGetField(reader, CatalogField::Name), "A.GIF");
  DbfSetField(reader, CatalogField::Name, "X.GIF");
  EXPECT_EQ(DbfResult, dos::dosAccessDenied);
  DbfDelete(reader);
  EXPECT_EQ(DbfResult, dos::dosAccessDenied);
  DbfAppendBlank(reader);
  EXPECT_EQ(DbfResult, dos::dosAccessDenied);
  EXPECT_EQ(reader.CurrentRecord, 0);
  EXPECT_EQ(reader.RecordCount, 2);

  TDbfTable writer;
  DbfOpen(writer, "CAT");
  DbfLock(writer);
  EXPECT_EQ(DbfResult, 0);
  DbfGoto(reader, 2);  // reading goes on beside the writer
  EXPECT_EQ(DbfGetField(reader, CatalogField::Name), "B.GIF");
  DbfClose(writer);
  DbfClose(reader);
  EXPECT_EQ(DbfResult, 0);
  EXPECT_EQ(ReadBytes("CAT.dbf"), before);
}

// One writer per table: a second lock is refused, and so is emptying the file
// while the first holds it; once it is closed, the second gets it.
TEST_F(WholeRecordTest, ALockedTableKeepsOtherWritersOut) {
  WriteCatalog("CAT", {"A.GIF"});
  const Bytes before = ReadBytes("CAT.dbf");
  TDbfTable first, second;
  DbfOpen(first, "CAT");
  DbfLock(first);
  ASSERT_EQ(DbfResult, 0);
  DbfOpen(second, "CAT");
  DbfLock(second);
  EXPECT_EQ(DbfResult, dos::dosLockViolation);
  TDbfTable creator;
  SetCatalogSchema(creator);
  DbfCreate(creator, "CAT");
  EXPECT_EQ(DbfResult, dos::dosLockViolation);
  EXPECT_FALSE(creator.TableFile.IsOpen());
  DbfClose(creator);
  EXPECT_EQ(ReadBytes("CAT.dbf"), before);
  DbfClose(first);
  DbfLock(second);
  EXPECT_EQ(DbfResult, 0);
  DbfClose(second);
  // A created table is locked from its creation on.
  CreateCatalog(creator, "NEU");
  DbfOpen(second, "NEU");
  DbfLock(second);
  EXPECT_EQ(DbfResult, dos::dosLockViolation);
  DbfClose(second);
  DbfClose(creator);
}

// A work table with a fixed name: what stood there goes (a link itself, never
// its target) and the table is made anew and locked. A plain create refuses
// a link.
TEST_F(WholeRecordTest, AFreshTableReplacesWhatStoodUnderItsName) {
  WriteBytes("OTHER.TXT", Bytes{'k', 'e', 'e', 'p'});
  const struct {
    const char* name;
    std::function<void()> plant;
  } cases[] = {
      {"a stale file", [] { WriteBytes("WORK.DBF", Bytes(5000, 'x')); }},
      {"a link to another file", [] { fs::create_symlink("OTHER.TXT", "WORK.DBF"); }},
      {"a dangling link", [] { fs::create_symlink("NOWHERE.DBF", "WORK.DBF"); }},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("WORK.DBF", 0644), 0); }},
      {"nothing", [] {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.plant();
    TDbfTable plain;
    SetCatalogSchema(plain);
    if (fs::is_symlink(fs::symlink_status("WORK.DBF"))) {
      DbfCreate(plain, "WORK.DBF");
      EXPECT_EQ(DbfResult, dos::dosAccessDenied);
      DbfClose(plain);
    }
    TDbfTable work;
    SetCatalogSchema(work);
    DbfCreateFresh(work, "WORK.DBF");
    ASSERT_EQ(DbfResult, 0);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("WORK.DBF")));
    EXPECT_EQ(ReadBytes("WORK.DBF").size(), 322u);
    EXPECT_EQ(ReadBytes("OTHER.TXT"), (Bytes{'k', 'e', 'e', 'p'}));
    TDbfTable other;
    DbfOpen(other, "WORK.DBF");
    DbfLock(other);
    EXPECT_EQ(DbfResult, dos::dosLockViolation);
    DbfClose(other);
    DbfClose(work);
    fs::remove("WORK.DBF");
  }
  fs::create_directory("WORK.DBF");
  TDbfTable work;
  SetCatalogSchema(work);
  DbfCreateFresh(work, "WORK.DBF");
  EXPECT_EQ(DbfResult, dos::dosAccessDenied);
  EXPECT_TRUE(fs::is_directory("WORK.DBF"));
}

// Read afresh without letting go: the header brought up to date, record 1
// current, and the lock still held.
TEST_F(WholeRecordTest, AReopenedTableKeepsItsFileAndLock) {
  TDbfTable table;
  CreateCatalog(table, "CAT");
  for (const char* name : {"A.GIF", "B.GIF"}) {
    DbfAppendBlank(table);
    DbfSetField(table, CatalogField::Name, name);
  }
  clock.SetDate(2001, 2, 3);
  DbfReopen(table);
  ASSERT_EQ(DbfResult, 0);
  EXPECT_TRUE(table.TableFile.IsOpen());
  EXPECT_EQ(table.RecordCount, 2);
  EXPECT_EQ(table.CurrentRecord, 1);
  EXPECT_FALSE(table.Modified);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "A.GIF");
  EXPECT_EQ(table.UpdateYear, 101);
  const Bytes file = ReadBytes("CAT.dbf");
  EXPECT_EQ(HeaderCount(file), 2u);
  EXPECT_EQ(file[1], 101);
  TDbfTable other;
  DbfOpen(other, "CAT");
  DbfLock(other);
  EXPECT_EQ(DbfResult, dos::dosLockViolation);
  DbfClose(other);
  DbfClose(table);
  EXPECT_EQ(ReadBytes("CAT.dbf"), file);  // not changed since: no header write
}

}  // namespace
}  // namespace dbftest
