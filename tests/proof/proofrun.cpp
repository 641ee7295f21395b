/*
 * Plays weighted random operations against the application and compares it with the model after
 * each one. An operation first queues its keys and checkpoints in the virtual terminal and changes
 * the model; the program acts on them when Run() plays the script. A checkpoint may therefore see
 * a model that is already ahead of the program, and it must hold its own copies of what it
 * expects. The random choices made here come from one seeded generator, so adding, dropping or
 * reordering a draw changes what a given seed replays. Mismatches are nonfatal test failures,
 * which RunOperations looks for after each step in order to stop.
 */
#include "proof/proofrun.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "app/app.h"
#include "dos/cp437.h"
#include "entry/entryline.h"
#include "intake/found.h"
#include "intake/intake_fixture.h"
#include "proof/text.h"
#include "tv/collection.h"
#include "tv/dialog.h"
#include "tv/listbox.h"
#include "tv/statictext.h"
#include "tv/window.h"

namespace proof {

namespace {

// CatalogueName draws its index with Pick(3), so a change in the number of names must be made
// there too.
const char* const kCatalogues[] = {"KAT1.DBF", "KAT2.DBF", "KAT3.DBF"};
// The record dialog's labels, in dialog order.
const char* const kFieldKeys[kFieldCount] = {"Alt-N", "Alt-V", "Alt-Y", "Alt-D", "Alt-B",
                                            "Alt-A", "Alt-F", "Alt-G", "Alt-M"};
// Files the program writes only for a while.
const char* const kWorkFiles[] = {"GRDEX$$$.DBF", "GRX_TEMP.$$$"};

// The refusal messages are UTF-8 and must equal ModalText() to the byte, including the blank
// before the exclamation mark.
const std::string kNoDatabase =
    "Es ist keine Datenbank geöffnet. Bitte öffnen Sie erst eine Datenbank (F3) !";
const std::string kNoEntries = "Es sind keine Daten in der Datenbank gespeichert !";

// Characters a user may type, CP437: letters, digits, punctuation, umlauts.
const std::string kTypeable =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789   .-_\\:!#&()+,;=@$%'"
    "\x84\x94\x81\x8E\x99\x9A\xE1\x82";

std::string Show(const std::string& cp437) { return "\"" + Utf8(cp437) + "\""; }

// One line for failure reports: the deletion flag, then the values in table order, each after a
// bar.
std::string Show(const TStoredRecord& r) {
  std::string text = r.deleted ? "*" : " ";
  for (const std::string& v : r.values) text += "|" + Utf8(v);
  return text;
}

}  // namespace

// The pool's catalogues enter the model as not existing, so VerifyFiles also fails if one of them
// turns up on C: before an operation has created it.
TProofRun::TProofRun(uint64_t seed) : TAppHarness(80, 25), seed_(seed), rng_(seed) {
  AddDrive('A');
  for (const char* name : kCatalogues) model_.files[name] = TModelCatalogue{};
  WriteFile("LISTE.FRM", ProofForm());
  MakeDir("KOPIE");
  App();
}

TProofRun::~TProofRun() = default;

// A fifth of the values start out empty, the others have 1 to min(max, 12) characters. One in ten
// is then given a length of max to max + 5 instead: for a 12 wide field, 12 to 17 characters.
std::string TProofRun::RandomValue(int max) {
  int length = Pick(100) < 20 ? 0 : 1 + Pick(std::min(max, 12));
  if (Chance(10)) length = max + Pick(6);  // more than the line takes
  std::string value;
  for (int i = 0; i < length; ++i) value += kTypeable[Pick(static_cast<int>(kTypeable.size()))];
  return value;
}

// The record total includes those flagged as deleted, since the model keeps them in the same
// vector.
std::string TProofRun::Summary() const {
  std::string text;
  for (const auto& [name, count] : counts_) text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
  size_t records = 0;
  for (const auto& [key, catalogue] : model_.files) records += catalogue.records.size();
  return text + "; " + std::to_string(records) + " records in the catalogues at the end";
}

std::string TProofRun::CatalogueName() { return kCatalogues[Pick(3)]; }

// Gives one of three spellings that must lead to the same file: KAT1.DBF is typed as KAT1, as
// kat1.dbf or as C:\KAT1.DBF.
std::string TProofRun::TypedFormOf(const std::string& key) {
  const std::string stem = key.substr(0, key.find('.'));
  switch (Pick(3)) {
    case 0: return stem;
    case 1: {
      std::string lower = key;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return lower;
    }
    default: return "C:\\" + key;
  }
}

// --- Script pieces ---

void TProofRun::ScriptFieldChanges(TDialogValues& values, int percent) {
  for (int i = 0; i < kFieldCount; ++i)
    if (Chance(percent)) ScriptField(values, i, RandomValue(kDialogWidths[i]));
}

void TProofRun::ScriptField(TDialogValues& values, int i, const std::string& value) {
  Term().Key(kFieldKeys[i]).Key("Ctrl-Y").Type(Utf8(value));
  // The model keeps what the input line can hold: 15 characters typed into NAME, 12 wide, leave
  // the first 12. The cut is made on the CP437 value, where a character is one byte; on the UTF-8
  // text it could split an umlaut.
  values[i] = value.substr(0, static_cast<size_t>(kDialogWidths[i]));
}

void TProofRun::ScriptExpectRecordDialog(const TDialogValues& values, const std::string& title) {
  // The values and title are captured by copy, because the checkpoint runs after this method has
  // returned and its caller may have changed them.
  Term().Checkpoint([this, values, title] {
    if (App().TopView() != App().RecordDialog.get()) {
      Fail("the record dialog is not open");
      return;
    }
    EXPECT_EQ(App().RecordDialog->GetTitle(), title);
    EntryRecord shown;
    App().RecordDialog->GetData(&shown);
    for (int i = 0; i < kFieldCount; ++i)
      EXPECT_EQ(Show(EntryValue(shown, i)), Show(values[i])) << "field " << i << " of the record dialog";
  });
}

void TProofRun::ScriptExpectMessage(const std::string& text) {
  Term().Checkpoint([this, text] {
    if (ModalText() != text) Fail("expected the message \"" + text + "\", found \"" + ModalText() + "\"");
  });
}

// The index counts from 0. Low entries are reached as a user would: index 3 is Ctrl-PgUp and three
// times Down.
void TProofRun::ScriptFocusEntry(int index) {
  if (index < 25) {
    Term().Key("Ctrl-PgUp");
    for (int i = 0; i < index; ++i) Term().Key("Down");
  } else {
    // Farther down, the focus is set directly instead of by a long row of keys. It happens in a
    // checkpoint so that it keeps its place between the keys queued before and after it.
    Term().Checkpoint([this, index] { App().EntryListBox->FocusItem(index); });
  }
}

void TProofRun::ScriptOpenDialog(const std::string& typed) { Term().Type(Utf8(typed)).Key("Enter"); }

// Needs current_, which RunOperations sets before it calls this or the operation's method.
void TProofRun::Start() {
  for (const char* key : current_->keys) Term().Key(key);
}

// Adds a failure but does not end the run; the caller has to return by itself. The history listed
// includes the step being performed.
void TProofRun::Fail(const std::string& what) {
  std::ostringstream out;
  out << what << "\nseed " << seed_ << " (GRDEX_PROOF_SEED=" << seed_ << "), step " << performed_
      << "; the last operations:\n";
  const size_t from = history_.size() > 12 ? history_.size() - 12 : 0;
  for (size_t i = from; i < history_.size(); ++i) out << "  " << history_[i] << "\n";
  out << Screen();
  ADD_FAILURE() << out.str();
}

// --- The run ---

void TProofRun::RunOperations(int count) {
  int total = 0;
  for (const TOperation& op : Operations()) total += op.weight;
  // The counter moves only when an operation is really sent, so skipped draws do not use up the
  // requested count.
  for (performed_ = 0; performed_ < count;) {
    int roll = Pick(total);
    const TOperation* op = &Operations().front();
    for (const TOperation& candidate : Operations()) {
      // The roll walks down the table, less each weight it passes. With the present rows, 9 passes
      // "open catalogue" (weight 8), leaves 1 and lands on "reopen" (weight 3).
      if (roll < candidate.weight) {
        op = &candidate;
        break;
      }
      roll -= candidate.weight;
    }
    // A command whose check fails is now and then sent all the same: its
    // refusal must leave everything as it was.
    const bool open = model_.IsOpen();
    const bool refused = (op->needs != TNeeds::None && !open) ||
                         (op->needs == TNeeds::OpenEntries && model_.LiveCount() == 0);
    if (refused && !Chance(20)) continue;
    ++performed_;
    ++counts_[std::string(op->name) + (refused ? " (refused)" : "")];
    history_.push_back(std::to_string(performed_) + ": " + op->name + (refused ? " (refused)" : ""));
    current_ = op;
    if (refused) {
      Start();
      // With a catalogue open, the only need left unmet is that for entries, so the open flag
      // alone decides which message is due.
      ScriptExpectMessage(open ? kNoEntries : kNoDatabase);
      Term().Key("Enter");
    } else {
      (this->*op->perform)();
    }
    const TRunEnd end = Run();
    if (end != TRunEnd::MainLoop) {
      std::ostringstream what;
      what << "the step ended " << end << " instead of back in the main loop";
      Fail(what.str());
      return;
    }
    Verify();
    // These run after Verify, and the list is emptied so that no check is applied to a later step.
    for (const auto& check : afterStep_) check();
    afterStep_.clear();
    if (performed_ % 500 == 0) VerifyByDbfread();
    // Catches failures from checkpoints as well as from the checks above, and adds the seed and
    // history that a bare EXPECT lacks.
    if (::testing::Test::HasFailure()) {
      Fail("the step above broke the model");
      return;
    }
  }
  // At the end every catalogue is closed and read by an independent reader.
  Term().Key("F2");
  model_.Close();
  if (Run() != TRunEnd::MainLoop) Fail("closing at the end failed");
  Verify();
  for (const auto& [key, catalogue] : model_.files) {
    if (!catalogue.exists) continue;
    // Only points VerifyByDbfread at this file; the application has nothing open by now. Verify
    // has to come before this loop, as it compares the model's open file with the application.
    model_.open = key;
    VerifyByDbfread();
  }
  model_.open.clear();
  if (::testing::Test::HasFailure()) Fail("the final check broke the model");
}

// --- Checks ---

std::string TProofRun::ModalText() {
  std::string text;
  auto* group = dynamic_cast<tv::TGroup*>(App().TopView());
  // With no dialog open the application itself is the top view, and the text stays empty.
  if (group == nullptr || group == &App()) return text;
  for (tv::TView* v : group->Children())
    if (auto* s = dynamic_cast<tv::TStaticText*>(v)) text += Utf8(s->GetText());
  return text;
}

void TProofRun::Verify() {
  VerifyFiles();
  VerifyApplication();
  VerifyScreen();
}

void TProofRun::VerifyFiles() {
  for (const char* work : kWorkFiles) EXPECT_FALSE(FileExists(work)) << work << " was left behind";
  for (const auto& [name, contents] : model_.texts) {
    const std::string held = ReadFile(name);
    if (held == contents) continue;
    // The first line that differs, with its line end.
    size_t at = 0;
    while (at < held.size() && at < contents.size() && held[at] == contents[at]) ++at;
    const size_t from = held.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t start = from == std::string::npos ? 0 : from + 1;
    auto lineAt = [start](const std::string& text) { return Utf8(text.substr(start, text.find('\n', start) + 1 - start)); };
    ADD_FAILURE() << name << " (" << held.size() << " bytes, the model " << contents.size()
                  << ") differs at byte " << at << ":\n  file:  " << lineAt(held) << "\n  model: " << lineAt(contents);
  }
  for (const auto& [key, catalogue] : model_.files) {
    const bool present = FileExists(key);
    EXPECT_EQ(present, catalogue.exists) << key;
    if (!present || !catalogue.exists) continue;
    // Unchanged bytes that matched an unchanged model need no new reading.
    const std::string bytes = ReadFile(key);
    TVerified& last = verified_[key];
    // Both halves must be unchanged: the same bytes against a changed model mean that the program
    // missed a change.
    if (last.bytes == bytes && last.records == catalogue.records) continue;
    const TTableFile file = ParseTableFile(bytes);
    for (const std::string& problem : file.problems) ADD_FAILURE() << key << ": " << problem;
    if (file.records == catalogue.records) {
      // A file with problems is not remembered, so it is parsed again next time even if its
      // records agree.
      if (file.problems.empty()) last = {bytes, catalogue.records};
      continue;
    }
    std::ostringstream diff;
    diff << key << " holds " << file.records.size() << " records, the model " << catalogue.records.size();
    for (size_t n = 0; n < std::max(file.records.size(), catalogue.records.size()); ++n) {
      const std::string got = n < file.records.size() ? Show(file.records[n]) : "(none)";
      const std::string want = n < catalogue.records.size() ? Show(catalogue.records[n]) : "(none)";
      if (got != want) {
        diff << "\nrecord " << n + 1 << "\n  file:  " << got << "\n  model: " << want;
        break;
      }
    }
    ADD_FAILURE() << diff.str();
  }
}

void TProofRun::VerifyApplication() {
  TCatalogApp& app = App();
  EXPECT_EQ(app.TopView(), &app) << "a modal view is left open";
  EXPECT_EQ(app.DatabaseOpen, model_.IsOpen());
  if (model_.IsOpen()) {
    EXPECT_EQ(app.DatabaseFileName, "C:\\" + model_.open);
  }
  std::vector<std::string> listed;
  for (int i = 0; i < app.EntryList->Count(); ++i) listed.push_back(app.EntryList->At(i));
  const std::vector<std::string> expected = model_.Lines();
  // The model's lines come in name order, while an edited entry keeps its place in the list.
  // Sorting gives up the check of positions but still compares every line with its record number.
  if (!model_.listInOrder) std::sort(listed.begin(), listed.end());
  if (listed != expected) {
    std::ostringstream diff;
    diff << "the entry list holds " << listed.size() << " lines, the model " << expected.size();
    for (size_t i = 0; i < std::max(listed.size(), expected.size()); ++i) {
      const std::string got = i < listed.size() ? listed[i] : "";
      const std::string want = i < expected.size() ? expected[i] : "";
      if (got != want) {
        diff << "; line " << i << ": " << Show(got.substr(0, 13)) << " #" << (got.size() >= 2 ? EntryLineRecord(got) : 0)
             << " against " << Show(want.substr(0, 13)) << " #" << (want.size() >= 2 ? EntryLineRecord(want) : 0);
        break;
      }
    }
    ADD_FAILURE() << diff.str();
  }
  EXPECT_EQ(app.EntryListBox->range, app.EntryList->Count());
  if (app.EntryListBox->range > 0) {
    EXPECT_GE(app.EntryListBox->focused, 0);
    EXPECT_LT(app.EntryListBox->focused, app.EntryListBox->range);
  }
  EXPECT_EQ(Utf8(app.StatusText->GetText()), model_.status);
}

void TProofRun::VerifyScreen() {
  const tv::TPoint size = Term().Size();
  if (size.x < 80 || size.y < 25) return;  // the window is clipped
  TCatalogApp& app = App();
  const tv::TListBox& list = *app.EntryListBox;
  const tv::TPoint origin = list.MakeGlobal({0, 0});
  const int rows = list.size.y;
  // Columns are one cell wider than the even share, and names start one cell in. A list 45 wide
  // with 3 columns gives 16, so names stand at 1, 17 and 33.
  const int columnWidth = list.size.x / list.numCols + 1;
  for (int column = 0; column < list.numCols; ++column) {
    for (int row = 0; row < rows; ++row) {
      // Items run down a column before going on to the next: with 10 rows and topItem 0, column 1
      // row 2 shows item 12.
      const int item = list.topItem + column * rows + row;
      // Places past the last entry must be blank, which finds names left on the screen after a
      // deletion.
      std::string expected(13, ' ');
      if (item < app.EntryList->Count()) expected = app.EntryList->At(item).substr(0, 13);
      const std::string shown = Text(origin.x + column * columnWidth + 1, origin.y + row, 13);
      if (shown != Utf8(expected)) {
        ADD_FAILURE() << "entry list row " << row << " column " << column << " shows \"" << shown
                      << "\", the list holds " << Show(expected) << "\n"
                      << Screen();
        // One shifted line would make the rows after it differ too, so the first mismatch is
        // enough.
        return;
      }
    }
  }
  const tv::TPoint status = app.StatusText->MakeGlobal({0, 0});
  const std::string text = Utf8(app.StatusText->GetText());
  // The width is a UTF-8 byte count, at least as many as the cells needed; the cut then drops what
  // follows the text.
  EXPECT_EQ(Text(status.x, status.y, static_cast<int>(model_.status.size())).substr(0, text.size()), text);
}

void TProofRun::VerifyByDbfread() {
  if (!model_.IsOpen()) return;
  std::vector<std::vector<std::string>> expected;
  for (const TStoredRecord& r : model_.Open().records) {
    // Deleted records are left out because the reader returns live ones, so the two lists match
    // row by row.
    if (r.deleted) continue;
    std::vector<std::string> row;
    for (const std::string& v : r.values) row.push_back(Utf8(v));
    expected.push_back(row);
  }
  EXPECT_EQ(intake_test::LiveRecordsByDbfread(HostPath(model_.open)), expected)
      << "dbfread reads " << model_.open << " otherwise";
}

}  // namespace proof
