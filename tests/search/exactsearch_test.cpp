// "Genaue Suche" (Alt-S) and "Nächste Grafik suchen" (Alt-N): criteria on all
// nine fields, matches in table order, the entry list following by name.
#include <string>
#include <vector>

#include "report/criteria.h"
#include "search_fixture.h"
#include "tv/inputline.h"

namespace searchtest {
namespace {

constexpr const char* kNoMatch = "Keine Übereinstimmung gefunden !";
constexpr const char* kNoFurther = "Keine weiteren Übereinstimmungen gefunden !";

class ExactSearchTest : public SearchTest {
 protected:
  // The record dialog's input line for field index (dialog order).
  tv::TInputLine* RecordInput(int index) {
    int seen = 0;
    for (tv::TView* v : App().RecordDialog->Children())
      if (auto* input = dynamic_cast<tv::TInputLine*>(v))
        if (seen++ == index) return input;
    return nullptr;
  }
  // Alt-S, the type typed into "Grafiktyp:", OK.
  std::string SearchType(const std::string& type) {
    Term().Key("Alt-S").Key("Alt-G").Type(type).Key("Enter");
    return RunNotingError("Übereinstimmung");
  }
  std::string FindNext() {
    Term().Key("Alt-N");
    return RunNotingError("Übereinstimmung");
  }
};

// Table order 1..6; list order AFFE, IGEL, MAUS, ZEBRA, ZZZ.
const std::vector<TEntry> kAnimals = {
    {"ZEBRA.PCX", "PCX 5", "10"}, {"IGEL.GIF", "GIF89a", "10"}, {"AFFE.PCX", "PCX 3", "10"},
    {"ZZZ.BMP", "Bitmap", "10"},  {"MAUS.PCX", "PCX 5", "10"},  {"ALT.PCX", "PCX 5", "1", "", true},
};

TEST_F(ExactSearchTest, MatchesFollowTheTableAndEndWithAMessage) {
  OpenWith(kAnimals);
  ASSERT_EQ(ListedNames(), (std::vector<std::string>{"AFFE.PCX", "IGEL.GIF", "MAUS.PCX", "ZEBRA.PCX", "ZZZ.BMP"}));
  std::string title;
  Term().Key("Alt-S").Checkpoint([&] { title = ModalTitle(); }).Key("Esc");
  RunToMainLoop();
  EXPECT_EQ(title, "Datensatz suchen");

  EXPECT_EQ(SearchType("PCX"), "");
  EXPECT_EQ(FocusedRecord(), 1);  // ZEBRA.PCX
  EXPECT_EQ(FindNext(), "");
  EXPECT_EQ(FocusedRecord(), 3);  // AFFE.PCX
  EXPECT_EQ(FindNext(), "");
  EXPECT_EQ(FocusedRecord(), 5);  // MAUS.PCX
  // Record 6 matches too but is deleted and its name is listed nowhere: the
  // focus stays, and nothing is said.
  EXPECT_EQ(FindNext(), "");
  EXPECT_EQ(FocusedRecord(), 5);
  EXPECT_EQ(FindNext(), kNoFurther);
  EXPECT_EQ(FindNext(), kNoFurther);
  EXPECT_EQ(FocusedRecord(), 5);
  EXPECT_EQ(App().SearchCriteria.Type.Str(), "PCX");

  EXPECT_EQ(SearchType("JPG"), kNoMatch);
  EXPECT_EQ(FocusedRecord(), 5);
  EXPECT_EQ(FindNext(), kNoFurther);
}

TEST_F(ExactSearchTest, CancellingKeepsCriteriaAndContinuation) {
  OpenWith(kAnimals);
  SearchType("PCX");
  FindNext();
  ASSERT_EQ(FocusedRecord(), 3);
  std::string shownType;
  for (const char* key : {"Esc", "Alt-H"}) {
    Term().Key("Alt-S").Checkpoint([&] { shownType = RecordInput(7)->data; });
    Term().Key("Alt-G").Type("GIF").Key(key);
    RunToMainLoop();
    EXPECT_EQ(shownType, "PCX");
    EXPECT_EQ(App().SearchCriteria.Type.Str(), "PCX");
    EXPECT_EQ(App().NextMatchRecord, 4);
    EXPECT_EQ(FocusedRecord(), 3);
  }
  EXPECT_EQ(FindNext(), "");
  EXPECT_EQ(FocusedRecord(), 5);
}

// The second CAT.GIF matches by its volume; the first CAT.GIF line is focused.
TEST_F(ExactSearchTest, EntriesOfOneNameFocusTheFirstLine) {
  OpenWith({{"CAT.GIF", "GIF89a", "1", "DISK1"}, {"ANT.GIF", "GIF89a", "1", "DISK2"},
            {"CAT.GIF", "GIF89a", "1", "DISK2"}});
  App().EntryListBox->FocusItem(0);  // ANT.GIF
  Term().Key("Alt-S").Key("Alt-D").Type("DISK2").Key("Alt-N").Type("CAT").Key("Enter");
  EXPECT_EQ(RunNotingError("Übereinstimmung"), "");
  EXPECT_EQ(App().NextMatchRecord, 4);  // record 3 matched
  EXPECT_EQ(Focused(), 1);
  EXPECT_EQ(FocusedRecord(), 1);        // the first CAT.GIF of the list
}

// Output by criteria keeps its criteria in the same place: what it leaves
// is offered here and continued by Alt-N, and what is entered here is kept.
TEST_F(ExactSearchTest, CriteriaAreSharedWithOutputByCriteria) {
  OpenWith(kAnimals);
  EntryRecord criteria;
  criteria.Name = "A";
  criteria.Type = "PCX";
  ASSERT_EQ(App().FindFirstMatch(criteria), 1);  // as a report run leaves it
  EXPECT_EQ(FindNext(), "");
  EXPECT_EQ(FocusedRecord(), 3);  // AFFE.PCX

  std::vector<std::string> shown;
  Term().Key("Alt-S").Checkpoint([&] {
    for (int i = 0; i < 9; ++i) shown.push_back(RecordInput(i)->data);
  });
  Term().Key("Alt-B").Type("KISTE").Key("Enter");
  EXPECT_EQ(RunNotingError("Übereinstimmung"), kNoMatch);
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "", "", "", "", "", "", "PCX", ""}));
  EXPECT_EQ(App().SearchCriteria.Name.Str(), "A");
  EXPECT_EQ(App().SearchCriteria.Box.Str(), "KISTE");
  EXPECT_EQ(App().SearchCriteria.Type.Str(), "PCX");
  // No match leaves the continuation where it was.
  EXPECT_EQ(App().NextMatchRecord, 4);
}

TEST_F(ExactSearchTest, TheDialogKeepsNoButtonsAfterwards) {
  OpenWith(kAnimals);
  const size_t before = App().RecordDialog->Children().size();
  SearchType("PCX");
  Term().Key("Alt-S").Key("Esc");
  RunToMainLoop();
  EXPECT_EQ(App().RecordDialog->Children().size(), before);
}

}  // namespace
}  // namespace searchtest
