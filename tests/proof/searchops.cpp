// The operations that find entries or count them: "Datei suchen", the exact
// search and find-next (with the criteria they share with the reports), and
// the statistics.
#include <string>
#include <vector>

#include "app/app.h"
#include "proof/proofrun.h"
#include "proof/text.h"
#include "tv/collection.h"
#include "tv/dialog.h"
#include "tv/listbox.h"
#include "tv/statictext.h"

namespace proof {

namespace {

// List lines carry the name in their first 12 characters, so a stored name, which has no trailing
// blanks, must be filled up before it can equal that column.
std::string Padded12(std::string name) {
  name.resize(12, ' ');
  return name;
}

// Key and label share an index. The fifth label has no key and takes whatever matches none of the
// four.
const char* const kClassKeys[] = {"GIF", "PCX", "BIT", "TGA"};
const char* const kClassLabels[] = {" kB  GIF-Bilder      in ", " kB  PCX-Bilder      in ",
                                    " kB  BMP-Bilder      in ", " kB  TGA-Bilder      in ",
                                    " kB  Sonstige Bilder in "};

// SIZE as a whole number: leading blanks, then digits; anything else is 0.
// A sign is not settled, so it makes the count uncertain.
long long SizeOf(const std::string& size, bool& uncertain) {
  size_t i = size.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  // The flag is raised here, and the loop then returns 0 because a sign is no digit.
  if (size[i] == '+' || size[i] == '-') uncertain = true;
  long long bytes = 0;
  for (; i < size.size(); ++i) {
    // One wrong character drops the digits already read: "12A" is 0, not 12.
    if (size[i] < '0' || size[i] > '9') return 0;
    bytes = bytes * 10 + (size[i] - '0');
  }
  return bytes;
}

}  // namespace

// On entry criteria holds what the dialog shows, on return what it should hold after the scripted
// input. The callers store it in the model only when they confirm with Enter.
void TProofRun::ScriptCriteria(TDialogValues& criteria) {
  const auto& records = model_.Open().records;
  if (records.empty() || Chance(20)) {
    ScriptFieldChanges(criteria, 15);
    return;
  }
  // Pieces of one record's values (deleted ones match too).
  const TDialogValues values = DialogValuesOf(records[static_cast<size_t>(Pick(static_cast<int>(records.size())))]);
  for (int i = 0; i < kFieldCount; ++i) {
    if (!values[i].empty() && Chance(25)) {
      // The piece has 1 to 5 characters and ends with the value at the latest: from 4 in
      // "CAT.GIF", a length of 5 still gives "GIF".
      const size_t from = static_cast<size_t>(Pick(static_cast<int>(values[i].size())));
      ScriptField(criteria, i, values[i].substr(from, 1 + static_cast<size_t>(Pick(5))));
    } else if (!criteria[i].empty() && Chance(60)) {
      // Criteria left from an earlier search would otherwise pile up until hardly any record met
      // them all.
      ScriptField(criteria, i, "");
    }
  }
}

// The search finds a record but the focus is set by name, so with duplicate names the first line
// is expected, whichever record matched. If no line has the name, as can happen with a deleted
// record, the focus must stay at before.
void TProofRun::ExpectFocusByName(const std::string& name12, int before) {
  afterStep_.push_back([this, name12, before] {
    int expected = before;
    for (int i = 0; i < App().EntryList->Count(); ++i) {
      if (App().EntryList->At(i).substr(0, 12) == name12) {
        expected = i;
        break;
      }
    }
    EXPECT_EQ(App().EntryListBox->focused, expected) << "the focus after the search";
  });
}

void TProofRun::ExpectFocusAt(int index) {
  afterStep_.push_back([this, index] { EXPECT_EQ(App().EntryListBox->focused, index) << "the focus after the step"; });
}

void TProofRun::FindFile() {
  const int before = App().EntryListBox->focused;
  Start();
  // A random text will often miss; three times in four it is replaced by a piece of a name that is
  // in the list.
  std::string text = RandomValue(12);
  if (Chance(75)) {
    const std::string column = App().EntryList->At(Pick(App().EntryList->Count())).substr(0, 12);
    // The piece may reach into the blanks that fill the column, so blanks are searched for too.
    text = column.substr(static_cast<size_t>(Pick(12)), 1 + static_cast<size_t>(Pick(4)));
    if (Chance(50))
      for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  text = text.substr(0, 12);
  // The text is held in CP437 bytes, while the script is given UTF-8.
  Term().Type(Utf8(text));
  if (Chance(5)) {
    Term().Key("Esc");
    ExpectFocusAt(before);
    return;
  }
  Term().Key("Enter");
  // Only a to z are raised, so an umlaut must match as it was typed. The message for a miss shows
  // this raised text too.
  const std::string wanted = UpperAz(text);
  int found = -1;
  // The first line from the top wins, wherever the focus stood, and the text may begin anywhere in
  // the name column.
  for (int i = 0; i < App().EntryList->Count() && found < 0; ++i)
    if (App().EntryList->At(i).substr(0, 12).find(wanted) != std::string::npos) found = i;
  if (found < 0) {
    ScriptExpectMessage(Utf8(wanted) + " nicht gefunden !");
    Term().Key("Enter");
  }
  ExpectFocusAt(found < 0 ? before : found);
}

void TProofRun::ExactSearch() {
  const int before = App().EntryListBox->focused;
  Start();
  TDialogValues criteria = model_.criteria;
  ScriptExpectRecordDialog(criteria, "Datensatz suchen");
  ScriptCriteria(criteria);
  // After Esc neither the criteria nor the find-next position changes in the model.
  if (!Chance(90)) {
    Term().Key("Esc");
    return;
  }
  Term().Key("Enter");
  // The criteria are kept even if nothing matches, but nextMatch moves only on a match. A
  // find-next after a miss therefore uses the new criteria from the old position.
  model_.criteria = criteria;
  const int n = model_.FindMatch(1);
  if (n < 0) {
    ScriptExpectMessage("Keine Übereinstimmung gefunden !");
    Term().Key("Enter");
    ExpectFocusAt(before);
    return;
  }
  model_.nextMatch = n + 1;
  ExpectFocusByName(Padded12(model_.Open().records[static_cast<size_t>(n - 1)].values[0]), before);
}

void TProofRun::FindNext() {
  const int before = App().EntryListBox->focused;
  Start();
  // Uses the criteria and position left by the last exact search or report by criteria. A miss
  // leaves the position alone, so asking again gives the same message.
  const int n = model_.FindMatch(model_.nextMatch);
  if (n < 0) {
    ScriptExpectMessage("Keine weiteren Übereinstimmungen gefunden !");
    Term().Key("Enter");
    ExpectFocusAt(before);
    return;
  }
  model_.nextMatch = n + 1;
  ExpectFocusByName(Padded12(model_.Open().records[static_cast<size_t>(n - 1)].values[0]), before);
}

void TProofRun::Statistics() {
  Start();
  long long counts[5] = {}, bytes[5] = {};
  bool uncertain = false;
  for (const TStoredRecord& record : model_.Open().records) {
    if (record.deleted) continue;
    // The first three letters of TYPE decide, in either case: "gif 89a" counts as GIF.
    const std::string key = UpperAz(record.values[7].substr(0, 3));
    int c = 4;
    for (int k = 0; k < 4; ++k)
      if (key == kClassKeys[k]) c = k;
    ++counts[c];
    bytes[c] += SizeOf(record.values[4], uncertain);
  }
  std::vector<std::string> expected;
  long long allCount = 0, allBytes = 0;
  for (int c = 0; c < 5; ++c) {
    // Bytes are summed before dividing, so two files of 600 bytes show as 1 kB, not 0.
    expected.push_back(RightAligned(bytes[c] / 1024, 6) + kClassLabels[c] + RightAligned(counts[c], 4) + " Dateien");
    allCount += counts[c];
    allBytes += bytes[c];
  }
  // The total is divided from the summed bytes, not added up from the lines: two classes of 1536
  // bytes show 1 kB each, but 3 kB together.
  const std::string total =
      RightAligned(allBytes / 1024, 6) + " kB  Bilder gesamt   in " + RightAligned(allCount, 4) + " Dateien";
  Term().Checkpoint([this, expected, total, uncertain] {
    auto* dialog = dynamic_cast<tv::TDialog*>(App().TopView());
    if (dialog == nullptr || dialog->GetTitle() != "Statistik") {
      Fail("no statistics dialog");
      return;
    }
    std::vector<std::string> shown;
    for (tv::TView* view : dialog->Children())
      if (auto* text = dynamic_cast<tv::TStaticText*>(view)) shown.push_back(text->GetText());
    // The class lines are texts 0 to 4 and the total is text 6; the other two only count towards
    // the eight.
    if (shown.size() != 8) {
      Fail("the statistics dialog has " + std::to_string(shown.size()) + " lines");
      return;
    }
    // With a signed SIZE the expected sums are not settled, so only the title and the number of
    // lines are checked.
    if (uncertain) return;
    for (int c = 0; c < 5; ++c) EXPECT_EQ(shown[static_cast<size_t>(c)], expected[static_cast<size_t>(c)]);
    EXPECT_EQ(shown[6], total);
  });
  Term().Key("Enter");
}

}  // namespace proof
