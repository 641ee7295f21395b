// The operations on catalogues and entries: open, create, close, entries typed
// in or taken over from a disk, edits, deletions, information, and the
// terminal changing its size.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "dos/cp437.h"
#include "entry/entryline.h"
#include "intake/found.h"
#include "intake/intake_fixture.h"
#include "proof/pictures.h"
#include "proof/proofrun.h"
#include "proof/text.h"
#include "tv/collection.h"
#include "tv/listbox.h"
#include "tv/window.h"

namespace proof {

namespace fs = std::filesystem;

namespace {

// URLAUB92001 fills all eleven characters of a volume label, A is the shortest possible.
const char* const kLabels[] = {"DISK0001", "URLAUB92001", "FOTOS", "A"};
// Terminal sizes; the first is the program's own.
const std::pair<int, int> kSizes[] = {{80, 25}, {100, 30}, {132, 43}, {81, 26}, {60, 20}, {40, 12}};

}  // namespace

// Opens a catalogue that may or may not exist. The model loads it before the message is scripted,
// because the count in the message is taken from the loaded records.
void TProofRun::OpenCatalogue() {
  Start();
  const std::string key = CatalogueName();
  ScriptOpenDialog(TypedFormOf(key));
  if (model_.files[key].exists) {
    model_.Load(key);
    ScriptExpectMessage("Die Datei C:\\" + key + " enthält " + RightAligned(model_.LiveCount(), 5) +
                        " Datensätze.");
  } else {
    model_.status = model_.CountStatus();
    ScriptExpectMessage("C:\\" + key + " existiert nicht !");
  }
  Term().Key("Enter");
}

void TProofRun::ReopenCatalogue() {
  // With nothing open there is nothing to reopen. The way out comes before Start, since
  // OpenCatalogue calls Start itself.
  if (!model_.IsOpen()) return OpenCatalogue();
  Start();
  const std::string key = model_.open;
  ScriptOpenDialog(TypedFormOf(key));
  model_.Load(key);
  ScriptExpectMessage("Die Datei C:\\" + key + " enthält " + RightAligned(model_.LiveCount(), 5) +
                      " Datensätze.");
  Term().Key("Enter");
}

// FEHLT is typed without an extension, and the message names FEHLT.DBF. In the model only the
// status changes, so a catalogue that was open stays open.
void TProofRun::OpenMissing() {
  Start();
  ScriptOpenDialog("FEHLT");
  model_.status = model_.CountStatus();
  ScriptExpectMessage("C:\\FEHLT.DBF existiert nicht !");
  Term().Key("Enter");
}

// Unlike opening, creating is expected to bring no message after the file dialog.
void TProofRun::NewCatalogue() {
  Start();
  const std::string key = CatalogueName();
  ScriptOpenDialog(TypedFormOf(key));
  model_.Create(key);
}

void TProofRun::CloseCatalogue() {
  Start();
  model_.Close();
}

void TProofRun::NewEntry() {
  Start();
  TDialogValues values;
  ScriptExpectRecordDialog(values, "");
  // Changes values in place along with the keys it scripts, so Append below gets what the dialog
  // holds at Enter. After Esc the values are dropped.
  ScriptFieldChanges(values, 50);
  if (Chance(90)) {
    Term().Key("Enter");
    model_.Append(values);
  } else {
    Term().Key("Esc");
  }
  model_.status = model_.CountStatus();
}

// Makes a disk, scans it and takes over some of its pictures, foretelling each dialog. The disk
// stays in place afterwards: CopyPicture relies on diskFiles_ and diskLabel_ describing it, even
// if no picture was taken over.
void TProofRun::TakeOver() {
  // A fresh disk in drive A: a few pictures under random names, some in a
  // subdirectory, and a label.
  const std::string disk = fs::path(Root()).string() + "-a";
  fs::remove_all(disk);
  fs::create_directories(disk);
  const std::string label = Chance(10) ? std::string() : kLabels[Pick(4)];
  if (!label.empty()) intake_test::WriteHostFile(disk + "/.volume-label", label + "\n");
  const int count = Chance(5) ? 0 : 1 + Pick(6);
  std::set<std::string> names;
  std::vector<std::pair<std::string, const TPicture*>> found;  // DOS path, picture
  while (static_cast<int>(found.size()) < count) {
    const TPicture& picture = kPictures[Pick(5)];
    std::string stem;
    // n is drawn once, in the initializer. Drawn in the condition, the length would change with
    // every pass.
    for (int i = 0, n = 1 + Pick(8); i < n; ++i) stem += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[Pick(36)];
    const bool sub = Chance(30);
    const std::string name = stem + picture.extension;
    // The directory is part of the key: a name may occur once in the root and once in SUB, but a
    // repeat in the same place is drawn again, so count files really exist.
    if (!names.insert(std::string(sub ? "SUB/" : "") + name).second) continue;
    intake_test::CopyPicture(disk, picture.fixture, (sub ? "SUB/" : "") + name);
    found.push_back({std::string("A:\\") + (sub ? "SUB\\" : "") + name, &picture});
  }
  // The found-files dialog lists the pictures in path order, and the indexes used below refer to
  // that order.
  std::sort(found.begin(), found.end());
  diskFiles_.clear();
  for (const auto& [path, picture] : found) diskFiles_[path] = picture->fixture;
  diskLabel_ = label;

  Start();
  // Ctrl-Y empties the drive line first, so that A replaces what stands there.
  Term().Key("Ctrl-Y").Type("A").Key("Enter");
  if (found.empty()) {
    ScriptExpectMessage("Keine Grafikdateien gefunden !");
    Term().Key("Enter");
    model_.status = model_.CountStatus();
    return;
  }
  std::vector<std::string> paths;
  for (const auto& f : found) paths.push_back(f.first);
  // paths is captured by value, so the check keeps the full list while found shrinks below.
  Term().Checkpoint([this, paths] {
    if (intake_test::FoundPaths(App()) != paths) Fail("the found-files dialog lists other paths");
  });

  // These carry over from one record to the next: a box typed for the first picture is already
  // filled in for the second. The volume starts as the disk's label. A cancelled dialog leaves
  // them as they were.
  std::string volume = label, box, remark;
  // One file taken over in the record dialog; false when cancelled.
  auto takeOne = [&](size_t index) {
    const auto& [path, picture] = found[index];
    // Splits behind the last backslash: for A:\SUB\X.GIF cut is 7, which gives the name X.GIF and
    // the directory A:\SUB\.
    const size_t cut = path.rfind('\\') + 1;
    TDialogValues values = {path.substr(cut), path.substr(0, cut), picture->size, volume, box,
                            picture->res, picture->colors, picture->type, remark};
    ScriptExpectRecordDialog(values, "Neuer Datensatz");
    ScriptFieldChanges(values, 25);
    if (!Chance(90)) {
      Term().Key("Esc");
      return false;
    }
    Term().Key("Enter");
    model_.Append(values);
    volume = values[3];
    box = values[4];
    remark = values[8];
    // Comes last because path and picture refer into this element. The dialog drops the picture as
    // well, so both lists keep the same indexes.
    found.erase(found.begin() + static_cast<long>(index));
    return true;
  };
  // Each round takes all, takes one or leaves. The limit of 12 ends the loop even if record
  // dialogs keep being cancelled.
  for (int actions = 0; !found.empty() && actions < 12; ++actions) {
    const int roll = Pick(100);
    if (roll < 45) {
      Term().Key("Alt-A");
      // Index 0 every time, as each picture taken moves the next one up. A cancelled dialog ends
      // the whole run, not just that picture.
      while (!found.empty() && takeOne(0)) {
      }
    } else if (roll < 85) {
      const int index = Pick(static_cast<int>(found.size()));
      Term().Checkpoint([this, index] {
        if (auto* dialog = intake_test::FoundDialog(App())) {
          dialog->FoundListBox->FocusItem(index);
        } else {
          Fail("the found-files dialog is not open");
        }
      });
      Term().Key("Alt-B");
      takeOne(static_cast<size_t>(index));
    } else {
      break;
    }
  }
  if (!found.empty()) Term().Key("Esc");  // an emptied list closes the dialog by itself
  model_.status = model_.CountStatus();
}

// Needs an open catalogue with at least one listed entry. The line is read before the edit, as
// both the expected name and the later comparison depend on it.
void TProofRun::EditEntry() {
  const int index = Pick(App().EntryList->Count());
  const std::string line = App().EntryList->At(index);
  const int record = EntryLineRecord(line);
  ScriptFocusEntry(index);
  Start();
  // Record numbers start at 1, the vector at 0. The reference is written only at the very end, so
  // Esc leaves the model unchanged.
  TStoredRecord& stored = model_.Open().records.at(static_cast<size_t>(record - 1));
  // The name as the line has it (12 characters, blanks kept), the rest from
  // the table.
  TDialogValues values = DialogValuesOf(stored);
  values[0] = line.substr(0, 12);
  ScriptExpectRecordDialog(values, "Datensatz ändern"_cp);
  ScriptFieldChanges(values, 35);
  if (!Chance(85)) {
    Term().Key("Esc");
    return;
  }
  Term().Key("Enter");
  const TStoredRecord changed = RecordOf(values);
  // The line keeps its place under a new name: the list is out of order.
  if (ExpectedLine(changed.values[0], record) != line) model_.listInOrder = false;
  // Text and DBF import note names longer than 12 characters here, because the list shows them
  // uncut. After an edit the line shows the stored name, so the note must go.
  model_.listedNames.erase(record);
  stored = changed;
}

void TProofRun::DeleteEntry() {
  const int index = Pick(App().EntryList->Count());
  const std::string line = App().EntryList->At(index);
  const int record = EntryLineRecord(line);
  ScriptFocusEntry(index);
  Start();
  ScriptExpectMessage("Wollen Sie " + Utf8(Stored(line.substr(0, line.size() - 2), 255)) +
                      " wirklich löschen ?");
  // 0 and 1 answer n, 2 is Esc, 3 to 5 answer y, and 6 to 9 press Enter, which also means yes. A
  // deleted record is only marked and keeps its place until Pack, so the other record numbers stay
  // valid.
  const int answer = Pick(10);
  if (answer >= 3) {
    Term().Key(answer < 6 ? "y" : "Enter");
    model_.Open().records.at(static_cast<size_t>(record - 1)).deleted = true;
    model_.status = model_.CountStatus();
  } else {
    Term().Key(answer < 2 ? "n" : "Esc");
  }
}

// Only looks: the model stays as it is. The null test comes first, so a top view that is no window
// is reported and not dereferenced.
void TProofRun::EntryInformation() {
  const int index = Pick(App().EntryList->Count());
  ScriptFocusEntry(index);
  Start();
  Term().Checkpoint([this] {
    auto* window = dynamic_cast<tv::TWindow*>(App().TopView());
    if (window == nullptr || window->GetTitle() != "Informationen") Fail("no information dialog");
  });
  Term().Key("Enter");
}

void TProofRun::ResizeTerminal() {
  // Always another size: the virtual terminal forgets what it showed at a
  // resize, and the program repaints only when the size really changed (the
  // terminal driver repaints from its own copy then).
  std::pair<int, int> size;
  // Draws again only if width and height both match the present size. As the sizes in kSizes all
  // differ, another one always turns up.
  do {
    size = kSizes[Pick(static_cast<int>(std::size(kSizes)))];
  } while (size.first == Term().Size().x && size.second == Term().Size().y);
  Term().Resize(size.first, size.second);
}

}  // namespace proof
