// The standard change-directory dialog and its directory tree.
#include "tv/chdirdialog.h"

#include <algorithm>

#include "dos/cp437.h"
#include "dos/curdir.h"
#include "dos/drives.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "dos/textrules.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/history.h"
#include "tv/label.h"
#include "tv/msgbox.h"
#include "tv/scrollbar.h"

namespace tv {
namespace {

constexpr const char* kTitle = "Change Directory";
constexpr const char* kDrives = "Drives";
constexpr const char* kInvalidDir = "Invalid directory";
constexpr int kMaxDirLen = 68;

// Tree graphics: a line with lines below it, the last line of a branch, and
// a line with siblings after it.
const std::string& PathLine() { static const std::string s = "└─┬"_cp; return s; }
const std::string& LastLine() { static const std::string s = "└──"_cp; return s; }
const std::string& MiddleLine() { static const std::string s = "├──"_cp; return s; }

// "C:\BILDER\" -> "C:\BILDER"; a root keeps its separator.
std::string WithoutSeparator(std::string dir) {
  while (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
  return dir;
}

// dir must not be empty, because back() reads its last character. A root already ends in the
// separator: "C:\" gives "C:\BILDER", and "C:\BILDER" with "A" gives "C:\BILDER\A".
std::string Child(const std::string& dir, const std::string& name) {
  return dir.back() == '\\' ? dir + name : dir + "\\" + name;
}

// The search mask lets plain files through too, so each hit's attribute is tested again. A search
// that fails at once yields an empty list, which the tree shows as a directory without branches.
std::vector<std::string> Subdirectories(const std::string& dir) {
  std::vector<std::string> names;
  dos::TSearchRec rec;
  for (int error = dos::FindFirst(Child(dir, "*.*"), dos::faDirectory | dos::faReadOnly, rec);
       error == 0; error = dos::FindNext(rec))
    if ((rec.Attr & dos::faDirectory) && rec.Name != "." && rec.Name != "..")
      names.push_back(rec.Name);
  // Sorts by unsigned bytes, so CP437 umlauts come after Z.
  std::sort(names.begin(), names.end());
  return names;
}

// The directories from the root down: "C:\BILDER\A" -> C:\, BILDER, A.
std::vector<std::string> Components(const std::string& dir) {
  std::vector<std::string> parts{dir.substr(0, 3)};
  size_t pos = 3;
  while (pos < dir.size()) {
    size_t next = dir.find('\\', pos);
    if (next == std::string::npos) next = dir.size();
    // The test drops the empty part a doubled separator would give. For "C:\BILDER\A", pos 3 and
    // next 9 cut out BILDER, then pos 10 and next 11 cut out A.
    if (next > pos) parts.push_back(dir.substr(pos, next - pos));
    pos = next + 1;
  }
  return parts;
}

// Null when the owner is no TChDirDialog, so callers must test the result.
TChDirDialog* DialogOf(TView* view) { return dynamic_cast<TChDirDialog*>(view->owner); }

}  // namespace

// ---------------------------------------------------------------- tree

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* scrollBar)
    : TListViewer(bounds, 1, nullptr, scrollBar) {}

std::string TDirListBox::GetText(int item, int maxChars) {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
  // A negative maxChars is raised to 0 first; cast to size_t it would become huge and return the
  // whole text.
  return entries_[static_cast<size_t>(item)].text.substr(0, static_cast<size_t>(std::max(maxChars, 0)));
}

// The mark stays on the shown directory's line while the focus bar moves through the tree.
bool TDirListBox::IsSelected(int item) { return item == cur_; }

bool TDirListBox::SelectItem(int item) {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return false;
  // The tree is not rebuilt here. The command carries no item; the dialog reads the focused line
  // when it handles it.
  TEvent e;
  e.what = evCommand;
  e.message.command = cmChDirButton;
  PutEvent(e);
  return true;
}

// The constructor inserts the tree before it creates chDirButton, so the button can still be null
// here.
void TDirListBox::SetState(uint16_t flag, bool enable) {
  TListViewer::SetState(flag, enable);
  // While the tree has the focus, Enter moves in the tree ("~C~hdir").
  if (flag & sfFocused)
    if (TChDirDialog* dialog = DialogOf(this); dialog && dialog->chDirButton)
      dialog->chDirButton->MakeDefault(enable);
}

// dir is taken by value, so it survives entries_.clear() even if the caller passes the dir of an
// entry.
void TDirListBox::NewDirectory(std::string dir) {
  entries_.clear();
  dir_ = dir;
  entries_.push_back({kDrives, ""});
  if (dir.empty()) {
    // The drive list, the current drive focused.
    std::string letters = dos::Drives().Letters();
    // "Drives" keeps the focus if the current drive is not among the letters.
    cur_ = 0;
    for (size_t i = 0; i < letters.size(); ++i) {
      std::string root = std::string(1, letters[i]) + ":\\";
      const std::string& branch = i + 1 < letters.size() ? MiddleLine() : LastLine();
      // Read before the push_back, so the size is the index this drive's line is about to get.
      if (letters[i] == dos::CurrentDrive()) cur_ = static_cast<int>(entries_.size());
      entries_.push_back({branch + root, root});
    }
  } else {
    // The subdirectories are read before the path lines are built, since the last path line's
    // graphic depends on whether any exist.
    std::vector<std::string> parts = Components(dir);
    std::vector<std::string> subdirs = Subdirectories(dir);
    std::string path;
    for (size_t i = 0; i < parts.size(); ++i) {
      path = i == 0 ? parts[0] : Child(path, parts[i]);
      bool linesBelow = i + 1 < parts.size() || !subdirs.empty();
      entries_.push_back({std::string(2 * i, ' ') + (linesBelow ? PathLine() : LastLine()) + parts[i], path});
    }
    // Must stand between the two loops: for "C:\BILDER\A" the list now holds four lines and cur_
    // becomes 3, the line of A.
    cur_ = static_cast<int>(entries_.size()) - 1;
    std::string indent(2 * parts.size(), ' ');
    for (size_t i = 0; i < subdirs.size(); ++i) {
      const std::string& branch = i + 1 < subdirs.size() ? MiddleLine() : LastLine();
      entries_.push_back({indent + branch + subdirs[i], Child(path, subdirs[i])});
    }
  }
  // Both still refer to the old tree and could lie beyond the end of a shorter new one.
  topItem = 0;
  focused = cur_;
  SetRange(static_cast<int>(entries_.size()));
  FocusItemNum(cur_);
  DrawView();
}

// ---------------------------------------------------------------- dialog

TChDirDialog::TChDirDialog(uint16_t aOptions, uint16_t historyId)
    : TDialog(TRect(16, 2, 64, 20), kTitle) {
  options |= ofCentered;

  dirInput = new TInputLine(TRect(3, 3, 30, 4), kMaxDirLen);
  Insert(dirInput);
  Insert(new TLabel(TRect(2, 2, 17, 3), "Directory ~n~ame", dirInput));
  Insert(new THistory(TRect(30, 3, 33, 4), dirInput, historyId));

  auto* bar = new TScrollBar(TRect(32, 6, 33, 16));
  Insert(bar);
  dirList = new TDirListBox(TRect(3, 6, 32, 16), bar);
  Insert(dirList);
  Insert(new TLabel(TRect(2, 5, 17, 6), "Directory ~t~ree", dirList));

  okButton = new TButton(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault);
  Insert(okButton);
  chDirButton = new TButton(TRect(35, 9, 45, 11), "~C~hdir", cmChDirButton, bfNormal);
  Insert(chDirButton);
  Insert(new TButton(TRect(35, 12, 45, 14), "~R~evert", cmRevert, bfNormal));
  if (aOptions & cdHelpButton) Insert(new TButton(TRect(35, 15, 45, 17), "Help", cmHelp, bfNormal));

  dirInput->Select();
  // With cdNoLoadDir the tree and startDir_ stay empty until SetUpDialog is called.
  if ((aOptions & cdNoLoadDir) == 0) SetUpDialog();
}

void TChDirDialog::SetUpDialog() {
  startDir_ = dos::GetCurrentDir();
  dirList->NewDirectory(startDir_);
  dirInput->SetText(startDir_);
  // The text is marked only if the input line is the selected view.
  dirInput->SelectAll(dirInput->GetState(sfSelected));
}

void TChDirDialog::ShowDirectory(std::string dir) {
  dirList->NewDirectory(dir);
  // The drive list stands for no directory, so the line keeps its previous text.
  if (!dir.empty()) dirInput->SetText(dir);
  dirList->Select();
}

void TChDirDialog::HandleEvent(TEvent& event) {
  // The base class goes first; an event it has used up no longer has evCommand and is left alone
  // below.
  TDialog::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmRevert:
      // Only the display goes back; the current directory changes nowhere but in Valid.
      ShowDirectory(startDir_);
      break;
    case cmChDirButton: {
      const auto& entries = dirList->Entries();
      int item = dirList->focused;
      if (item < 0 || item >= static_cast<int>(entries.size())) return;
      std::string dir = entries[static_cast<size_t>(item)].dir;  // the tree is rebuilt
      ShowDirectory(dir);
      break;
    }
    default:
      return;
  }
  // Reached only for the two commands handled above; the others return earlier and stay available.
  ClearEvent(event);
}

bool TChDirDialog::Valid(uint16_t command) {
  if (command != cmOK) return TDialog::Valid(command);
  // The inherited check comes first, so a refusal there leaves the current directory untouched.
  if (!TDialog::Valid(command)) return false;
  std::string typed(dos::WithoutBlanksAround(dirInput->data));
  std::string full;
  // The tests run in order and stop at the first failure. ChDir is both the last test and the
  // change itself, so success needs no further step.
  if (typed.empty() || dos::ExpandPath(typed, full) != 0 ||
      dos::ChDir(WithoutSeparator(full)) != 0) {
    MessageBox(kInvalidDir, mfError | mfOKButton);
    dirInput->Select();
    return false;
  }
  return true;
}

}  // namespace tv
