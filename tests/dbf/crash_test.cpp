// A program killed before it closes its catalogue loses no completed record:
// an appended record is complete once the next one is appended or the caller
// says so; the one still being filled in is absent, not half there.
#include <signal.h>

#include "dbftest.h"

namespace dbftest {
namespace {

using CrashTest = DbfTest;

std::string NameOf(int n) { return "PIC" + std::to_string(n) + ".GIF"; }

// Appends records 3 to 7 to a catalogue of two and is killed without close,
// into a table that was opened and into one just created, once after a
// DbfFlush of record 7 and once while record 7 is still being filled in.
TEST_F(CrashTest, RecordsCompletedBeforeSigkillAreThereAfterReopen) {
  for (const bool created : {false, true}) {
    for (const bool flushed : {true, false}) {
      SCOPED_TRACE(std::string(created ? "created" : "opened") + (flushed ? ", flushed" : ", unflushed"));
      const int firstNew = created ? 1 : 3;
      const int complete = flushed ? 7 : 6;
      if (!created) WriteCatalog("CAT", {NameOf(1), NameOf(2)});
      int ready[2];
      ASSERT_EQ(pipe(ready), 0);
      fflush(nullptr);
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        TDbfTable table;
        if (created) {
          SetCatalogSchema(table);
          DbfCreate(table, "CAT");
        } else {
          DbfOpen(table, "CAT");
        }
        for (int n = firstNew; n <= 7; ++n) {
          DbfAppendBlank(table);
          DbfSetField(table, CatalogField::Name, NameOf(n));
          DbfSetField(table, CatalogField::Remark, "appended");
        }
        if (flushed) DbfFlush(table);
        const char done = DbfResult == 0 ? 'y' : 'n';
        if (write(ready[1], &done, 1) != 1) _exit(1);
        for (;;) pause();
      }
      close(ready[1]);
      char done = 0;
      ASSERT_EQ(read(ready[0], &done, 1), 1);
      close(ready[0]);
      kill(pid, SIGKILL);
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status));
      ASSERT_EQ(done, 'y');

      TDbfTable table;
      DbfOpen(table, "CAT");
      ASSERT_EQ(DbfResult, 0);
      ASSERT_EQ(table.RecordCount, complete);
      for (int n = 1; n <= complete; ++n) {
        DbfGoto(table, n);
        EXPECT_EQ(DbfGetField(table, CatalogField::Name), NameOf(n)) << n;
        EXPECT_EQ(DbfGetField(table, CatalogField::Remark), n >= firstNew ? "appended" : "") << n;
        EXPECT_FALSE(DbfIsDeleted(table)) << n;
      }
      DbfClose(table);
      const Bytes file = ReadBytes("CAT.dbf");
      EXPECT_EQ(file.size(), 321u + complete * 162 + 1);
      EXPECT_EQ(file.back(), 0x1A);
      fs::remove(HostFile("CAT.dbf"));
    }
  }
}

}  // namespace
}  // namespace dbftest
