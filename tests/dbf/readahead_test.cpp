// Records read ahead: walks in every direction see each record and its
// deletion flag as the file holds them, and a change this program makes
// through any handle is seen at once by every other.
#include <algorithm>
#include <random>

#include "dbftest.h"

namespace dbftest {
namespace {

using ReadAheadTest = DbfTest;

// More records than one read ahead holds, every seventh deleted.
constexpr int kRecords = 1000;

std::string NameOf(int n) { return "P" + std::to_string(n) + ".GIF"; }

void WriteLargeCatalog() {
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, "CAT");
  ASSERT_EQ(DbfResult, 0);
  for (int n = 1; n <= kRecords; ++n) {
    DbfAppendBlank(table);
    DbfSetField(table, CatalogField::Name, NameOf(n));
    if (n % 7 == 0) DbfDelete(table);
  }
  DbfClose(table);
  ASSERT_EQ(DbfResult, 0);
}

// NAME and the deletion flag of record n, read from the file's bytes.
std::pair<std::string, bool> FromBytes(const Bytes& file, int n) {
  const size_t at = CatalogHeaderLength + size_t(n - 1) * CatalogRecordLength;
  std::string name(reinterpret_cast<const char*>(&file[at + 1]), 12);
  name.erase(name.find_last_not_of(' ') + 1);
  return {name, file[at] == '*'};
}

TEST_F(ReadAheadTest, WalksInEveryDirectionSeeTheRecordsAsTheFileHoldsThem) {
  WriteLargeCatalog();
  const Bytes file = ReadBytes("CAT.dbf");
  std::vector<int> forwards(kRecords), backwards(kRecords), jumps(kRecords);
  for (int i = 0; i < kRecords; ++i) forwards[i] = backwards[kRecords - 1 - i] = jumps[i] = i + 1;
  std::shuffle(jumps.begin(), jumps.end(), std::mt19937(3));
  TDbfTable table;
  DbfOpen(table, "CAT");
  ASSERT_EQ(table.RecordCount, kRecords);
  for (const auto* order : {&forwards, &backwards, &jumps}) {
    for (int n : *order) {
      if (order == &forwards && n > 1)
        DbfSkip(table);
      else
        DbfGoto(table, n);
      ASSERT_EQ(DbfResult, 0);
      ASSERT_EQ(table.CurrentRecord, n);
      const auto [name, deleted] = FromBytes(file, n);
      ASSERT_EQ(DbfGetField(table, CatalogField::Name), name) << n;
      ASSERT_EQ(DbfIsDeleted(table), deleted) << n;
      ASSERT_EQ(name, NameOf(n));
      ASSERT_EQ(deleted, n % 7 == 0);
    }
  }
  DbfClose(table);
}

TEST_F(ReadAheadTest, AChangeThroughAnyHandleIsSeenAtOnce) {
  WriteLargeCatalog();
  TDbfTable reader, writer;
  DbfOpen(reader, "CAT");
  DbfOpen(writer, "CAT");
  // The reader has read on beyond the records the writer changes next.
  for (int n = 2; n <= 10; ++n) DbfSkip(reader);
  DbfGoto(writer, 20);
  DbfSetField(writer, CatalogField::Name, "NEU.GIF");
  DbfFlush(writer);
  DbfGoto(writer, 30);
  DbfDelete(writer);
  ASSERT_EQ(DbfResult, 0);

  DbfGoto(reader, 20);
  EXPECT_EQ(DbfGetField(reader, CatalogField::Name), "NEU.GIF");
  DbfGoto(reader, 30);
  EXPECT_TRUE(DbfIsDeleted(reader));
  // And the writer sees its own delete of a record it has just read.
  DbfGoto(writer, 31);
  DbfGoto(writer, 32);
  DbfDelete(writer);
  EXPECT_TRUE(DbfIsDeleted(writer));
  DbfGoto(writer, 33);
  DbfGoto(writer, 32);
  EXPECT_TRUE(DbfIsDeleted(writer));

  // A table of another file written meanwhile changes nothing here.
  TDbfTable other;
  CreateCatalog(other, "OTHER");
  DbfAppendBlank(other);
  DbfSetField(other, CatalogField::Name, "ANDERS.GIF");
  DbfClose(other);
  DbfGoto(reader, 31);
  EXPECT_EQ(DbfGetField(reader, CatalogField::Name), NameOf(31));
  DbfGoto(reader, 32);
  EXPECT_TRUE(DbfIsDeleted(reader));
  DbfClose(writer);
  DbfClose(reader);
}

}  // namespace
}  // namespace dbftest
