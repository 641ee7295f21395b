// The matcher over the open catalogue: contiguous pieces, exact bytes, every
// filled-in field must hold, deleted records too, and the walk from match
// to match with its stored criteria.
#include <string>
#include <vector>

#include "report/criteria.h"
#include "report_fixture.h"

namespace reporttest {
namespace {

class MatcherTest : public ReportTest {
 protected:
  void SetUp() override {
    OpenWith({
        {.name = "CAT.GIF", .dir = "\\PICS", .box = "3", .type = "GIF 89a", .remark = "Katze"},
        {.name = "GIFTS.PCX", .dir = "C:\\ARCHIV\\PICS\\OLD", .box = "13", .type = "PCX"},
        {.name = "DOG.GIF", .dir = "\\PIC", .box = "B3", .type = "GIF 87a", .deleted = true},
        {.name = "CAT", .dir = "\\TIERE", .box = "4", .type = "GIF 89a", .remark = "Katze"},
        {.name = "BIRD.BMP", .dir = "\\TIERE", .box = "B3", .type = "BMP"},
    });
  }

  // Every match of a run: the first, then find-next until there is none.
  std::vector<int> Matches(const EntryRecord& criteria) {
    std::vector<int> found;
    for (int32_t n = App().FindFirstMatch(criteria); n != kNoMatch; n = App().FindNextMatch())
      found.push_back(n);
    return found;
  }
};

EntryRecord Criteria(std::initializer_list<std::pair<int, const char*>> values) {
  EntryRecord r{};
  for (const auto& [index, value] : values) SetEntryValue(r, index, value);
  return r;
}

enum { kName = 0, kDir = 1, kBox = 4, kType = 7, kRemark = 8 };

TEST_F(MatcherTest, FilledInFieldsMustEachHoldTheirPiece) {
  struct TCase {
    EntryRecord criteria;
    std::vector<int> records;
  };
  const std::vector<TCase> cases = {
      {Criteria({}), {1, 2, 3, 4, 5}},  // all empty: everything, the deleted one too
      {Criteria({{kName, "GIF"}}), {1, 2, 3}},
      {Criteria({{kName, "gif"}}), {}},  // case counts
      {Criteria({{kDir, "\\PICS"}}), {1, 2}},
      {Criteria({{kType, "GIF"}, {kBox, "3"}}), {1, 3}},
      {Criteria({{kName, "CAT "}}), {}},  // values carry no trailing blanks
      {Criteria({{kName, "CAT"}}), {1, 4}},
      {Criteria({{kName, "CAT"}, {kRemark, "Katze"}, {kDir, "TIERE"}}), {4}},
      {Criteria({{kName, "*.GIF"}}), {}},  // no wildcards
      {Criteria({{kRemark, "Katze"}}), {1, 4}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Matches(c.criteria), c.records)
        << "NAME '" << c.criteria.Name.Str() << "' DIR '" << c.criteria.Dir.Str() << "' BOX '"
        << c.criteria.Box.Str() << "' TYPE '" << c.criteria.Type.Str() << "'";
}

TEST_F(MatcherTest, AfterTheLastMatchFindNextKeepsSayingNone) {
  EXPECT_EQ(App().FindFirstMatch(Criteria({{kType, "BMP"}})), 5);
  EXPECT_EQ(App().NextMatchRecord, 6);
  EXPECT_EQ(App().FindNextMatch(), kNoMatch);
  EXPECT_EQ(App().FindNextMatch(), kNoMatch);
  EXPECT_EQ(App().NextMatchRecord, 6);
  EXPECT_EQ(App().SearchCriteria.Type.Str(), "BMP");
}

TEST_F(MatcherTest, FindNextBeforeAnyFirstMatchStartsAtRecordOne) {
  ASSERT_EQ(App().NextMatchRecord, 0);
  App().SearchCriteria = Criteria({{kName, "CAT"}});
  EXPECT_EQ(App().FindNextMatch(), 1);
  EXPECT_EQ(App().FindNextMatch(), 4);
}

TEST(MatcherEmptyTable, GivesNoneAtOnce) {
  ReportHarness h;
  h.OpenWith({});
  EXPECT_EQ(h.App().FindFirstMatch(EntryRecord{}), kNoMatch);
  EXPECT_EQ(FindMatchFrom(*h.App().DatabaseTable, EntryRecord{}, 1), kNoMatch);
}

}  // namespace
}  // namespace reporttest
