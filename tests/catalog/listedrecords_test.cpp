// The records the entry list holds, as the loader lists them and as the
// command line's scan counts them: the live ones from the highest record a
// line can name downwards, at most 10,000, none the file does not hold.
#include <string>
#include <vector>

#include "catalog_fixture.h"
#include "entry/listedrecords.h"

namespace cattest {
namespace {

struct TListed {
  std::vector<int> reached, visited;
  int count = 0;
};

TListed Listed(const std::string& dosPath) {
  TListed listed;
  TDbfTable table;
  DbfOpenReadOnly(table, dosPath);
  EXPECT_TRUE(table.TableFile.IsOpen()) << dosPath;
  ForEachListedRecord(
      table, [&](int32_t n) { listed.visited.push_back(n); },
      [&](int32_t n) { listed.reached.push_back(n); });
  listed.count = ListedEntryCount(table);
  DbfClose(table);
  return listed;
}

TEST_F(CatalogTest, TheListedRecordsAreTheHighestLiveOnesALineCanName) {
  // 10,005 records, record 10,000 deleted: record 4 is the first beyond
  // the 10,000 listed, and is looked at.
  std::vector<TRecord> many;
  for (int n = 1; n <= 10005; ++n) many.push_back({"P" + std::to_string(n) + ".GIF", n == 10000});
  WriteCatalog("GROSS.DBF", many);
  TListed listed = Listed("C:\\GROSS.DBF");
  ASSERT_EQ(listed.visited.size(), 10000u);
  EXPECT_EQ(listed.count, 10000);
  EXPECT_EQ(listed.visited.front(), 10005);
  EXPECT_EQ(listed.visited[4], 10001);
  EXPECT_EQ(listed.visited[5], 9999);
  EXPECT_EQ(listed.visited.back(), 5);
  EXPECT_EQ(listed.reached.front(), 10005);
  EXPECT_EQ(listed.reached.back(), 4);
  EXPECT_EQ(listed.reached.size(), 10002u);

  // Above 65,535 records: nothing past the last number a line can carry.
  std::vector<TRecord> huge(70000, TRecord{"", true});
  for (int n : {3, 40000, 65534, 65535, 65536, 70000}) huge[n - 1] = {"R" + std::to_string(n)};
  WriteCatalog("RIESIG.DBF", huge);
  listed = Listed("C:\\RIESIG.DBF");
  EXPECT_EQ(listed.visited, (std::vector<int>{65535, 65534, 40000, 3}));
  EXPECT_EQ(listed.count, 4);
  EXPECT_EQ(listed.reached.front(), 65535);
  EXPECT_EQ(listed.reached.size(), 65535u);

  // A header that announces more records than the file holds: the table
  // has those it holds.
  std::string bytes = CatalogImage(Live({"A.GIF", "B.GIF", "C.GIF", "D.GIF"}), /*announced=*/6);
  bytes.resize(321 + 3 * 162 + 50);  // record 4 cut short, 5 and 6 missing
  WriteFile("KURZ.DBF", bytes);
  listed = Listed("C:\\KURZ.DBF");
  EXPECT_EQ(listed.visited, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(listed.count, 3);
  EXPECT_EQ(listed.reached, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace cattest
