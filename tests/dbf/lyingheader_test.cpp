// A header whose record count claims more records than the file holds, and a
// create that the disk cannot take: the engine works with what the file
// really holds and leaves no half-made table behind.
#include <signal.h>
#include <sys/resource.h>

#include "dbftest.h"
#include "dos/errors.h"

namespace dbftest {
namespace {

using LyingHeaderTest = DbfTest;

void PutCount(Bytes& b, uint32_t count) {
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(count >> (8 * i));
}
uint32_t CountOf(const Bytes& b) {
  uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = n << 8 | b[4 + i];
  return n;
}

std::string Dbfread(const std::string& file) {
  const std::string command = "/usr/bin/python3 '" + SourceDir() + "/tests/dbf/dbfread_dump.py' '" +
                              HostFile(file).string() + "' > dump.txt 2> dump.err";
  if (std::system(command.c_str()) != 0) return "dbfread failed (python3-dbfread needed)";
  const Bytes dump = ReadBytes("dump.txt");
  return std::string(dump.begin(), dump.end());
}

// Three records, a header that says 32768: the three are read, the append
// goes behind them, and the header says 4 afterwards, as dbfread agrees.
TEST_F(LyingHeaderTest, AppendsWhereTheFileReallyEndsAndPutsTheHeaderRight) {
  WriteCatalog("CAT", {"A.GIF", "B.GIF", "C.GIF"});
  Bytes lying = ReadBytes("CAT.dbf");
  const size_t honestSize = lying.size();
  PutCount(lying, 32768);
  WriteBytes("CAT.dbf", lying);

  TDbfTable table;
  DbfOpen(table, "CAT");
  ASSERT_EQ(DbfResult, 0);
  EXPECT_EQ(table.RecordCount, 3);
  DbfGoto(table, 3);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "C.GIF");
  DbfAppendBlank(table);
  ASSERT_EQ(DbfResult, 0);
  EXPECT_EQ(table.CurrentRecord, 4);
  DbfSetField(table, CatalogField::Name, "D.GIF");
  DbfClose(table);
  ASSERT_EQ(DbfResult, 0);

  const Bytes after = ReadBytes("CAT.dbf");
  EXPECT_EQ(after.size(), honestSize + 162);  // one record more, not 32,766
  EXPECT_EQ(CountOf(after), 4u);
  EXPECT_EQ(after.back(), 0x1A);

  const std::string dump = Dbfread("CAT.dbf");
  EXPECT_NE(dump.find("COUNT 4\n"), std::string::npos) << dump;
  size_t live = 0;
  for (const char* name : {"|A.GIF|", "|B.GIF|", "|C.GIF|", "|D.GIF|"}) {
    EXPECT_NE(dump.find(std::string("LIVE") + name), std::string::npos) << name << "\n" << dump;
    ++live;
  }
  EXPECT_EQ(live, 4u);

  DbfOpen(table, "CAT");
  EXPECT_EQ(table.RecordCount, 4);
  DbfGoto(table, 4);
  EXPECT_EQ(DbfGetField(table, CatalogField::Name), "D.GIF");
  DbfClose(table);
}

// Only read, the table is closed without a write: the wrong count stays in
// a file that was not changed, also one that may only be read.
TEST_F(LyingHeaderTest, ATableOnlyReadStaysUntouched) {
  WriteCatalog("CAT", {"A.GIF"});
  Bytes lying = ReadBytes("CAT.dbf");
  PutCount(lying, 1000);
  WriteBytes("CAT.dbf", lying);
  fs::permissions(dir_, fs::perms(0755));
  fs::permissions(HostFile("CAT.dbf"), fs::perms(0444));
  const int status = RunInChild(
      [] {
        TDbfTable table;
        DbfOpen(table, "CAT");
        if (DbfResult != 0 || table.RecordCount != 1) return 1;
        DbfAppendBlank(table);
        if (DbfResult != dos::dosAccessDenied || table.RecordCount != 1) return 2;
        DbfClose(table);
        return DbfResult == 0 ? 0 : 3;
      },
      /*unprivileged=*/true);
  if (status == kNoUnprivilegedUser) GTEST_SKIP() << "root cannot become an unprivileged user here";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes("CAT.dbf"), lying);

  fs::permissions(HostFile("CAT.dbf"), fs::perms(0644));
  TDbfTable table;
  DbfOpen(table, "CAT");
  DbfGoto(table, 1);
  DbfClose(table);
  EXPECT_EQ(ReadBytes("CAT.dbf"), lying);
}

// A create the disk cannot take (a file size limit below the empty table's
// 322 bytes) reports the write error and removes the file it made.
TEST_F(LyingHeaderTest, AFailedCreateRemovesItsFile) {
  const int status = RunInChild(
      [] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
        TDbfTable table;
        SetCatalogSchema(table);
        DbfCreate(table, "FULL.DBF");
        if (DbfResult != dos::dosDiskWriteError) return 2;
        if (table.TableFile.IsOpen()) return 3;
        DbfAppendBlank(table);
        if (DbfResult == 0) return 4;
        DbfClose(table);
        return 0;
      },
      /*unprivileged=*/false);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(fs::exists(HostFile("FULL.DBF")));
}

}  // namespace
}  // namespace dbftest
