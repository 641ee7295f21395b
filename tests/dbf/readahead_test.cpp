// Records read ahead: walks in every direction see each record and its
// deletion flag as the file holds them, and a change this program makes
// through any handle is seen at once by every other. The walks over the live
// records: every record of the range reached in order, the live ones visited
// current, deleted and unreadable ones passed over or, when asked, an
// unreadable one ending the walk; records read in blocks either way. The
// walk in blocks: the same live records, their bytes where they were read.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>

#include "dbf/dbfblockwalk.h"
#include "dbf/dbfwalk.h"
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

// The file cut short inside record 996 while it is open: the handle still
// counts 1000 records.
constexpr int kWhole = 995;

void CutTable(const std::string& name) {
  fs::resize_file(HostFile(name), CatalogHeaderLength + size_t{kWhole} * CatalogRecordLength + 50);
}

// True when record n is whole in the file and not marked deleted.
bool LiveInFile(const Bytes& file, int n) {
  const size_t at = CatalogHeaderLength + size_t(n - 1) * CatalogRecordLength;
  return n >= 1 && at + CatalogRecordLength <= file.size() && !FromBytes(file, n).second;
}

struct TWalked {
  std::vector<int> reached, visited;
  bool through = false;
};

TWalked Walk(TDbfTable& table, const TDbfRange& range, const Bytes& file, TDbfWalkHooks hooks = {}) {
  TWalked walked;
  auto reached = hooks.reached;
  hooks.reached = [&](int32_t n) {
    walked.reached.push_back(n);
    if (reached) reached(n);
  };
  walked.through = DbfForEachLive(
      table, range,
      [&](int32_t n) {
        EXPECT_EQ(table.CurrentRecord, n);
        EXPECT_EQ(DbfGetField(table, CatalogField::Name), FromBytes(file, n).first) << n;
        walked.visited.push_back(n);
      },
      hooks);
  return walked;
}

TEST_F(ReadAheadTest, WalksReachEveryRecordOfTheirRangeAndVisitTheLiveOnes) {
  WriteLargeCatalog();
  TDbfTable table;
  DbfOpenReadOnly(table, "CAT");
  CutTable("CAT.dbf");
  const Bytes file = ReadBytes("CAT.dbf");
  ASSERT_EQ(table.RecordCount, kRecords);
  const TDbfRange ranges[] = {
      DbfAllRecords(table),
      DbfAllRecords(table, TDbfDirection::Backwards),
      {300, 700, TDbfDirection::Forwards},
      {1, 450, TDbfDirection::Backwards},
      {990, 1000, TDbfDirection::Forwards},  // beyond the file's end
      {990, 1000, TDbfDirection::Backwards},
      {10, 9, TDbfDirection::Forwards},  // empty
      {1, 0, TDbfDirection::Backwards},
  };
  for (const TDbfRange& range : ranges) {
    const bool forwards = range.direction == TDbfDirection::Forwards;
    SCOPED_TRACE(std::to_string(range.first) + ".." + std::to_string(range.last) +
                 (forwards ? " forwards" : " backwards"));
    std::vector<int> every, live;
    for (int i = 0; i <= range.last - range.first; ++i) {
      const int n = forwards ? range.first + i : range.last - i;
      every.push_back(n);
      if (LiveInFile(file, n)) live.push_back(n);
    }
    const TWalked walked = Walk(table, range, file);
    EXPECT_TRUE(walked.through);
    EXPECT_EQ(walked.reached, every);
    EXPECT_EQ(walked.visited, live);
  }
  DbfClose(table);
}

TEST_F(ReadAheadTest, AnUnreadableRecordEndsTheWalkOnlyWhenAsked) {
  WriteLargeCatalog();
  TDbfTable table;
  DbfOpenReadOnly(table, "CAT");
  CutTable("CAT.dbf");
  const Bytes file = ReadBytes("CAT.dbf");
  std::vector<int> live;
  for (int n = 1; n <= kWhole; ++n)
    if (LiveInFile(file, n)) live.push_back(n);

  // Asked to stop at records the file should hold: the first cut one.
  TWalked walked = Walk(table, DbfAllRecords(table), file,
                        {.stopAtUnreadable = [](int32_t n) { return n <= kRecords - 2; }});
  EXPECT_FALSE(walked.through);
  EXPECT_NE(DbfResult, dbfOk);
  EXPECT_EQ(walked.reached.back(), kWhole + 1);
  EXPECT_EQ(walked.visited, live);

  // Passed over where the answer is no: a walk from the end goes on.
  walked = Walk(table, DbfAllRecords(table, TDbfDirection::Backwards), file,
                {.stopAtUnreadable = [](int32_t n) { return n <= kRecords - 2; }});
  EXPECT_FALSE(walked.through);
  EXPECT_EQ(walked.reached, (std::vector<int>{1000, 999, 998}));
  EXPECT_TRUE(walked.visited.empty());
  DbfClose(table);
}

TEST_F(ReadAheadTest, AVisitThatAnswersFalseEndsTheWalk) {
  WriteLargeCatalog();
  TDbfTable table;
  DbfOpenReadOnly(table, "CAT");
  std::vector<int> visited, reached;
  const bool through = DbfForEachLive(
      table, DbfAllRecords(table),
      [&](int32_t n) {
        visited.push_back(n);
        return visited.size() < 7;
      },
      {.reached = [&](int32_t n) { reached.push_back(n); }});
  EXPECT_FALSE(through);
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6, 8}));
  EXPECT_EQ(reached.back(), 8);
  DbfClose(table);
}

// Read system calls of the process so far; -1 where the kernel does not say.
long ReadCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value)
    if (key == "syscr:") return value;
  return -1;
}

TEST_F(ReadAheadTest, WalksReadTheRecordsInBlocksInEitherDirection) {
  WriteLargeCatalog();
  TDbfTable table;
  DbfOpenReadOnly(table, "CAT");
  if (ReadCalls() < 0) GTEST_SKIP() << "the kernel does not count read calls here";
  for (const TDbfDirection direction : {TDbfDirection::Forwards, TDbfDirection::Backwards}) {
    int visited = 0;
    const long before = ReadCalls();
    DbfForEachLive(table, DbfAllRecords(table, direction), [&](int32_t) { ++visited; });
    const long reads = ReadCalls() - before;
    EXPECT_EQ(visited, kRecords - kRecords / 7);
    // 1,000 records of 162 bytes are three blocks; reading /proc/self/io
    // takes a few calls of its own.
    EXPECT_LT(reads, 12) << (direction == TDbfDirection::Forwards ? "forwards" : "backwards");
  }
  DbfClose(table);
}

// What the walk in blocks visits: each live record's number and NAME.
std::vector<std::pair<int, std::string>> WalkInBlocks(TDbfTable& table, size_t stopAfter = SIZE_MAX) {
  std::vector<std::pair<int, std::string>> visited;
  DbfFindField(table, CatalogField::Name);
  const int name = DbfFieldIndex;
  DbfForEachLiveInBlocks(table, [&](int32_t n, const TDbfRecordView& record) {
    visited.emplace_back(n, std::string(DbfFieldTextIn(record, name)));
    return visited.size() < stopAfter;
  });
  return visited;
}

TEST_F(ReadAheadTest, TheWalkInBlocksSeesTheLiveRecordsAsTheFileHoldsThem) {
  WriteLargeCatalog();
  TDbfTable table;
  DbfOpenReadOnly(table, "CAT");
  CutTable("CAT.dbf");
  const Bytes file = ReadBytes("CAT.dbf");
  std::vector<std::pair<int, std::string>> live;
  for (int n = 1; n <= kRecords; ++n)
    if (LiveInFile(file, n)) live.emplace_back(n, FromBytes(file, n).first);
  EXPECT_EQ(WalkInBlocks(table), live);
  EXPECT_EQ(WalkInBlocks(table, 7), std::vector(live.begin(), live.begin() + 7));
  DbfClose(table);
}

TEST_F(ReadAheadTest, TheWalkInBlocksReadsEachBlockOnce) {
  WriteLargeCatalog();
  TDbfTable table;
  DbfOpenReadOnly(table, "CAT");
  if (ReadCalls() < 0) GTEST_SKIP() << "the kernel does not count read calls here";
  const long before = ReadCalls();
  EXPECT_EQ(WalkInBlocks(table).size(), size_t{kRecords - kRecords / 7});
  // Three blocks; reading /proc/self/io takes a few calls of its own.
  EXPECT_LT(ReadCalls() - before, 12);
  DbfClose(table);
}

TEST_F(ReadAheadTest, TheWalkInBlocksSeesARecordThatWaitsToBeWritten) {
  WriteLargeCatalog();
  TDbfTable table;
  DbfOpen(table, "CAT");
  DbfGoto(table, 5);
  DbfSetField(table, CatalogField::Name, "CHANGED");
  DbfGoto(table, 600);
  DbfSetField(table, CatalogField::Name, "WAITING");
  const auto visited = WalkInBlocks(table);
  ASSERT_EQ(visited.size(), size_t{kRecords - kRecords / 7});
  EXPECT_EQ(visited[4], std::make_pair(5, std::string("CHANGED")));
  const auto at600 = std::find_if(visited.begin(), visited.end(), [](const auto& v) { return v.first == 600; });
  ASSERT_NE(at600, visited.end());
  EXPECT_EQ(at600->second, "WAITING");
  DbfClose(table);
}

}  // namespace
}  // namespace dbftest
