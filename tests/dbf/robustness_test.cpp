// Files the engine cannot or may not use as they are: unsafe headers, short
// files, missing and read-only files, a full disk.
#include <signal.h>
#include <sys/resource.h>

#include "dbftest.h"
#include "dos/errors.h"

namespace dbftest {
namespace {

using RobustnessTest = DbfTest;

// Stores v low byte first, the order the header fields are kept in: 1665, the header length for 51
// fields, becomes 0x81 at `at` and 0x06 behind it. Nothing checks the bounds, so `at + 1` must lie
// inside b.
void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Low byte first as well, four bytes from `at` on: 0x80000000 is stored as 00 00 00 80.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A failed open leaves a closed, empty handle on which every operation is
// harmless and changes no file.
void ExpectClearedAndHarmless(TDbfTable& table) {
  // The helper also closes the table at its end, so a caller passes a handle it has finished with.
  // It uses EXPECT throughout, so one failed check does not hide those after it.
  EXPECT_EQ(table.FieldCount, 0);
  EXPECT_EQ(table.RecordCount, 0);
  EXPECT_TRUE(table.RecordBuffer.empty());
  EXPECT_FALSE(table.TableFile.IsOpen());
  // Clears the code the failed open left behind, so the -2 below can only come from DbfGetField.
  DbfResult = 0;
  EXPECT_EQ(DbfGetField(table, "NAME"), "");
  EXPECT_EQ(DbfResult, -2);  // no field table, so no field of that name
  DbfGoto(table, 1);
  EXPECT_EQ(DbfResult, -1);
  // The skip has no check of its own; the -3 from the field write after it shows that it made no
  // record current.
  DbfSkip(table);
  DbfSetField(table, "NAME", "x");
  EXPECT_EQ(DbfResult, -3);
  DbfDelete(table);
  EXPECT_FALSE(DbfIsDeleted(table));
  DbfAppendBlank(table);
  EXPECT_NE(DbfResult, 0);
  EXPECT_EQ(table.RecordCount, 0);
  // The same write once more, now after the refused append: -3 again means the append left no
  // half-made record to write into.
  DbfSetField(table, "NAME", "x");
  EXPECT_EQ(DbfResult, -3);
  DbfClose(table);
  EXPECT_EQ(DbfResult, 0);
}

// Each case breaks one number in an otherwise good catalogue of nine fields, whose header is 32 +
// 9 * 32 + 1 = 321 bytes and whose records are 162 bytes, flag included. The open must notice this
// from the header alone and refuse with dosInvalidFormat, before a field is cut out of a record
// too small for it.
TEST_F(RobustnessTest, RefusesHeadersThatWouldReadPastTheRecordBuffer) {
  WriteCatalog("GOOD", {"A.GIF", "B.GIF"});
  const Bytes good = ReadBytes("GOOD.dbf");
  // Offset 4 holds the record count, 8 the header length and 10 the record length. The byte at 32
  // + 16 is the length of the first field, as its descriptor starts right behind the 32 fixed
  // bytes. A record length of 161 is the nearest miss: the nine fields and the flag need 162.
  const struct {
    const char* what;
    std::function<void(Bytes&)> spoil;
  } cases[] = {
      {"header length 32", [](Bytes& b) { Put16(b, 8, 32); }},
      {"header length 0", [](Bytes& b) { Put16(b, 8, 0); }},
      {"51 fields", [](Bytes& b) { Put16(b, 8, 33 + 51 * 32); }},
      {"record length one short", [](Bytes& b) { Put16(b, 10, 161); }},
      {"record length 0", [](Bytes& b) { Put16(b, 10, 0); }},
      {"field longer than the record", [](Bytes& b) { b[32 + 16] = 255; }},
      {"record count beyond 2^31 - 1", [](Bytes& b) { Put32(b, 4, 0x80000000u); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for every case, so that damage from one case does not carry over into the next.
    Bytes bad = good;
    c.spoil(bad);
    WriteBytes("BAD.DBF", bad);
    TDbfTable table;
    DbfOpen(table, "BAD.DBF");
    EXPECT_EQ(DbfResult, dos::dosInvalidFormat);
    ExpectClearedAndHarmless(table);
    EXPECT_EQ(ReadBytes("BAD.DBF"), bad);
  }
}

// The counterpart of the refusals: odd but harmless headers must open, and both records must still
// be counted. The count depends on the file size too, so a case that lengthens the header or the
// records has to lengthen the file with it.
TEST_F(RobustnessTest, AcceptsHeadersAtTheLimits) {
  WriteCatalog("GOOD", {"A.GIF", "B.GIF"});
  const Bytes good = ReadBytes("GOOD.dbf");
  // Records of 170 instead of 162 bytes need 2 * 8 = 16 bytes more. A header of 352 instead of 321
  // needs 31 more, and those 31 bytes are too few for a tenth descriptor, so nine fields remain.
  // With no fields the header is 33 bytes and a record is only its flag, which the file holds
  // without growing.
  const struct {
    const char* what;
    std::function<void(Bytes&)> change;
    int fieldCount;
  } cases[] = {
      {"as written", [](Bytes&) {}, 9},
      // The file grown by what the changed lengths need, so it still holds
      // both records.
      {"record longer than its fields", [](Bytes& b) { Put16(b, 10, 170), b.resize(b.size() + 16, ' '); }, 9},
      {"header length not 32 n + 33", [](Bytes& b) { Put16(b, 8, 321 + 31), b.resize(b.size() + 31, ' '); }, 9},
      {"no fields", [](Bytes& b) { Put16(b, 8, 33), Put16(b, 10, 1); }, 0},
      {"version byte ignored", [](Bytes& b) { b[0] = 0x83; }, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes changed = good;
    c.change(changed);
    WriteBytes("OK.DBF", changed);
    TDbfTable table;
    DbfOpen(table, "OK.DBF");
    EXPECT_EQ(DbfResult, 0);
    EXPECT_EQ(table.FieldCount, c.fieldCount);
    EXPECT_EQ(table.RecordCount, 2);
    DbfClose(table);
  }
}

// Checks the limit from both sides: 50 fields survive create, close and reopen, and 51 are
// refused. The last field is the one written and read back, since an error in the offsets would
// add up to its largest there.
TEST_F(RobustnessTest, FiftyFieldsAreTheMost) {
  TDbfTable table;
  table.FieldCount = 50;
  for (int i = 1; i <= 50; ++i) {
    std::string name = "F";
    name += std::to_string(i);
    // Fields counts from 1, so the 50th descriptor sits at index 50 and not at 49.
    table.Fields[i] = {name, 'C', 2, 0, 0};
  }
  DbfCreate(table, "WIDE");
  ASSERT_EQ(DbfResult, 0);
  DbfAppendBlank(table);
  DbfSetField(table, "F50", "zz");
  DbfClose(table);
  DbfOpen(table, "WIDE");
  ASSERT_EQ(DbfResult, 0);
  EXPECT_EQ(table.FieldCount, 50);
  EXPECT_EQ(DbfGetField(table, "F50"), "zz");
  DbfClose(table);

  // Only the count is set. The refusal must come before the file is made, which the check for
  // WIDER.dbf shows.
  TDbfTable tooWide;
  tooWide.FieldCount = 51;
  DbfCreate(tooWide, "WIDER");
  EXPECT_EQ(DbfResult, dos::dosInvalidFormat);
  EXPECT_FALSE(fs::exists(HostFile("WIDER.dbf")));
  DbfClose(tooWide);
}

TEST_F(RobustnessTest, ShortFiles) {
  WriteCatalog("GOOD", {"A.GIF", "B.GIF"});
  const Bytes good = ReadBytes("GOOD.dbf");

  // Header or descriptors cut off: the open fails with a read error.
  for (size_t length : {size_t{0}, size_t{10}, size_t{200}}) {
    WriteBytes("CUT.DBF", Bytes(good.begin(), good.begin() + static_cast<long>(length)));
    TDbfTable table;
    DbfOpen(table, "CUT.DBF");
    EXPECT_EQ(DbfResult, dos::dosDiskReadError) << length;
    ExpectClearedAndHarmless(table);
  }

  // Records cut off: the table opens with the whole records the file holds
  // (a record cut short counts as none); the records beyond are out of range.
  Bytes announcing = good;
  // The header now claims three records, but 646 bytes of file less 321 of header leave 325, room
  // for two records of 162 and the end marker.
  Put32(announcing, 4, 3);
  WriteBytes("MORE.DBF", announcing);
  TDbfTable table;
  DbfOpen(table, "MORE.DBF");
  ASSERT_EQ(DbfResult, 0);
  EXPECT_EQ(table.RecordCount, 2);
  DbfGoto(table, 2);
  ASSERT_EQ(DbfGetField(table, CatalogField::Name), "B.GIF");
  DbfGoto(table, 3);
  EXPECT_EQ(DbfResult, -1);
  DbfClose(table);

  // 330 bytes are the whole header and 9 bytes of the first record, so the fields are known while
  // no record counts.
  WriteBytes("HALF.DBF", Bytes(good.begin(), good.begin() + 330));
  DbfOpen(table, "HALF.DBF");
  EXPECT_EQ(DbfResult, 0);
  EXPECT_EQ(table.FieldCount, 9);
  EXPECT_EQ(table.RecordCount, 0);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "");
  DbfClose(table);
  EXPECT_EQ(ReadBytes("HALF.DBF").size(), 330u);  // only read: untouched
}

TEST_F(RobustnessTest, MissingFileLeavesAClearedHandle) {
  // The handle is filled with a schema and a count beforehand; otherwise an open that forgot to
  // clear it would pass unnoticed.
  TDbfTable table;
  SetCatalogSchema(table);
  table.RecordCount = 7;
  DbfOpen(table, "NOWHERE");
  EXPECT_EQ(DbfResult, dos::dosFileNotFound);
  ExpectClearedAndHarmless(table);
}

// Here the directory is missing, so no file is made. Unlike after a failed open, the field table
// is not expected to be empty: a write gives -3, no current record, and the checks do not ask for
// FieldCount 0.
TEST_F(RobustnessTest, FailedCreateLeavesAHarmlessHandle) {
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, "NODIR/CAT");
  EXPECT_GT(DbfResult, 0);
  EXPECT_FALSE(table.TableFile.IsOpen());
  EXPECT_EQ(table.RecordCount, 0);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "");
  DbfSetField(table, CatalogField::Name, "X");
  EXPECT_EQ(DbfResult, -3);
  DbfAppendBlank(table);
  EXPECT_NE(DbfResult, 0);
  EXPECT_EQ(table.RecordCount, 0);
  DbfClose(table);
  EXPECT_EQ(DbfResult, 0);
}

// For use inside the functions given to RunInChild: a gtest failure recorded in another process
// would not reach the parent, so a failed check prints itself and returns 1 as the status the
// parent compares with 0. The first failure ends the run, and the enclosing function must return
// int.
#define CHILD_EXPECT(cond)                                                  \
  do {                                                                      \
    if (!(cond)) {                                                          \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond);    \
      return 1;                                                             \
    }                                                                       \
  } while (0)

// A table that may only be read is browsed, and every write is refused with
// access denied without changing the handle or the file.
TEST_F(RobustnessTest, ReadOnlyFileIsBrowsedAndRefusesWrites) {
  WriteCatalog("CAT", {"A.GIF", "B.GIF"});
  const Bytes before = ReadBytes("CAT.dbf");
  // The other user must be able to enter the directory and read the file. The child gives up root
  // because root may write to a file of mode 0444, and nothing would be refused.
  fs::permissions(dir_, fs::perms(0755));
  fs::permissions(HostFile("CAT.dbf"), fs::perms(0444));
  const int status = RunInChild(
      [] {
        TDbfTable table;
        DbfOpen(table, "CAT");
        CHILD_EXPECT(DbfResult == 0 && table.TableFile.IsReadOnly());
        CHILD_EXPECT(DbfGetField(table, CatalogField::Name) == "A.GIF");
        DbfGoto(table, 2);
        CHILD_EXPECT(DbfGetField(table, CatalogField::Name) == "B.GIF");
        DbfSetField(table, CatalogField::Name, "X.GIF");
        CHILD_EXPECT(DbfResult == dos::dosAccessDenied);
        DbfDelete(table);
        CHILD_EXPECT(DbfResult == dos::dosAccessDenied);
        // The left side runs first, so this also shows that DbfIsDeleted replaces the access
        // denied of the line before with 0.
        CHILD_EXPECT(!DbfIsDeleted(table) && DbfResult == 0);
        DbfAppendBlank(table);
        CHILD_EXPECT(DbfResult == dos::dosAccessDenied);
        CHILD_EXPECT(table.RecordCount == 2);
        // The refused append left no record current, hence -3 and not access denied; the write
        // does not fall back on record 2.
        DbfSetField(table, CatalogField::Name, "X.GIF");
        CHILD_EXPECT(DbfResult == -3);
        CHILD_EXPECT(!table.Modified);
        DbfClose(table);
        CHILD_EXPECT(DbfResult == 0);
        return 0;
      },
      /*unprivileged=*/true);
  if (status == kNoUnprivilegedUser) GTEST_SKIP() << "root cannot become an unprivileged user here";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes("CAT.dbf"), before);
}

// An appended record that the disk cannot take changes no record: the count
// stays as it was, and the field writes that follow have no record to go
// into.
TEST_F(RobustnessTest, AppendOnAFullDiskChangesNoRecord) {
  WriteCatalog("CAT", {"A.GIF", "B.GIF"});
  const uint64_t size = ReadBytes("CAT.dbf").size();
  const int status = RunInChild(
      [size] {
        // By default this signal ends the process when a write passes the size limit. Ignored, the
        // write fails with an error the engine can report.
        signal(SIGXFSZ, SIG_IGN);
        TDbfTable table;
        DbfOpen(table, "CAT");
        CHILD_EXPECT(DbfResult == 0);
        // The limit is the present file size, so the file can be rewritten but not grown, which
        // acts like a full disk. It holds for the whole process, hence the child.
        const rlimit limit{size, size};
        CHILD_EXPECT(setrlimit(RLIMIT_FSIZE, &limit) == 0);
        DbfAppendBlank(table);
        // The append succeeds because the record only waits in memory; the flush is the first to
        // need room in the file.
        CHILD_EXPECT(DbfResult == 0);
        DbfSetField(table, CatalogField::Name, "Y.GIF");
        DbfFlush(table);
        CHILD_EXPECT(DbfResult == dos::dosDiskWriteError);
        CHILD_EXPECT(table.RecordCount == 2);
        CHILD_EXPECT(table.CurrentRecord == 0);
        DbfSetField(table, CatalogField::Name, "X.GIF");
        CHILD_EXPECT(DbfResult == -3);
        DbfClose(table);
        CHILD_EXPECT(DbfResult == 0);
        return 0;
      },
      /*unprivileged=*/false);
  EXPECT_EQ(status, 0);
  const Bytes after = ReadBytes("CAT.dbf");
  ASSERT_EQ(after.size(), size);
  // The new record starts at offset 645, over the old marker, and one byte of it fits below the
  // limit of 646. Without the marker put back, that byte would stay as the end of the file.
  EXPECT_EQ(after.back(), 0x1A);  // the marker is back where the cut write began
  TDbfTable table;
  DbfOpen(table, "CAT");
  EXPECT_EQ(table.RecordCount, 2);
  DbfGoto(table, 1);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "A.GIF");
  DbfGoto(table, 2);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "B.GIF");
  DbfClose(table);
}

}  // namespace
}  // namespace dbftest
