// The standard file dialog: its input line, file list, information pane, and
// the rules that turn what the user typed into a full DOS name.
#include "tv/filedialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dos/curdir.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "dos/textrules.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/datarec.h"
#include "tv/history.h"
#include "tv/label.h"
#include "tv/msgbox.h"
#include "tv/scrollbar.h"

namespace tv {
namespace {

// Runs a file-choosing dialog in which list, input line and pane are linked by broadcasts rather
// than direct calls. The list sends cmFileFocused as its focus moves; the line and the pane read
// the entry from it and look up directory and wildCard through their owner. Choosing an entry
// posts cmOK, and Valid then expands the line's text with GetFileName and either enters a
// directory, changes the filter, refuses the name or lets the dialog end. The pair directory and
// wildCard is the shared state, so ChangeTo sets both before it rereads the list.
constexpr const char* kFilesLabel = "~F~iles";
constexpr const char* kInvalidDrive = "Invalid drive or directory";
constexpr const char* kInvalidFile = "Invalid file name.";
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The extension of a wildcard ("*.DBF" -> "DBF", "*" -> "").
std::string ExtensionOf(const std::string& wild) {
  std::string name = wild.substr(dos::DosNameStart(wild));
  size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// A short name as DOS accepts it: 1-8 characters, optionally "." and 1-3
// more, none of them blank, control or reserved.
bool IsValidShortName(const std::string& name) {
  // The dot is in the reserved set to catch a second one: "A.B.C" splits at the first dot into "A"
  // and "B.C", which fits three characters but is refused for its dot. Bytes from 0x80 up pass, so
  // CP437 umlauts are allowed.
  static constexpr std::string_view kReserved = "\"*+,/:;<=>?[\\]| .";
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string::npos && ext.empty()) return false;
  for (const std::string* part : {&base, &ext})
    for (char c : *part)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || kReserved.find(c) != std::string_view::npos)
        return false;
  return true;
}

// Code that joins a name to a directory relies on exactly this ending. An empty string becomes
// "\".
std::string WithSeparator(std::string dir) {
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

bool IsParent(const TFileEntry& e) { return e.name == ".."; }

// Files, then directories, ".." last; each part in byte order.
bool ListsBefore(const TFileEntry& a, const TFileEntry& b) {
  // When just one of the two is "..", a goes first exactly if b is the parent. Two equal entries
  // give false, as std::sort requires.
  if (IsParent(a) != IsParent(b)) return IsParent(b);
  if (a.IsDirectory() != b.IsDirectory()) return b.IsDirectory();
  return a.name < b.name;  // char_traits<char> compares as unsigned char
}

// Null when the view has no owner or sits in some other kind of group, so callers test the result.
TFileDialog* DialogOf(TView* view) { return dynamic_cast<TFileDialog*>(view->owner); }

}  // namespace

// ---------------------------------------------------------------- input line

TFileInputLine::TFileInputLine(const TRect& bounds, int maximum) : TInputLine(bounds, maximum) {
  eventMask |= evBroadcast;
}

// Mirrors the list's focus into the line. With the wildcard "*.DBF", the directory "DATA" appears
// as "DATA\*.DBF", which Valid later takes as a change of directory that keeps the filter.
void TFileInputLine::HandleEvent(TEvent& event) {
  TInputLine::HandleEvent(event);
  if (event.what != evBroadcast || event.message.command != cmFileFocused) return;
  // While the line itself is selected the user may be typing, and a broadcast must not overwrite
  // that text.
  if (GetState(sfSelected) || event.message.infoPtr == nullptr) return;
  const auto* entry = static_cast<const TFileEntry*>(event.message.infoPtr);
  TFileDialog* dialog = DialogOf(this);
  if (entry->IsDirectory() && dialog != nullptr)
    SetText(entry->name + "\\" + dialog->wildCard);
  else
    SetText(entry->name);
}

// ---------------------------------------------------------------- file list

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar)
    : TListViewer(bounds, 2, nullptr, scrollBar) {}

std::string TFileList::GetText(int item, int maxChars) {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
  const TFileEntry& e = entries_[static_cast<size_t>(item)];
  std::string text = e.IsDirectory() ? e.name + "\\" : e.name;
  // The lower bound of 0 keeps a negative width from turning into a huge size_t.
  if (static_cast<int>(text.size()) > maxChars) text.resize(static_cast<size_t>(std::max(maxChars, 0)));
  return text;
}

// The pointer leads into entries_ and is valid only until the next ReadDirectory, so a receiver
// that keeps the entry must copy it. With nothing focused, none_ goes out instead, whose empty
// name blanks the line and the pane's second row.
void TFileList::SendFocused() {
  const TFileEntry* entry = &none_;
  if (focused >= 0 && focused < static_cast<int>(entries_.size()))
    entry = &entries_[static_cast<size_t>(focused)];
  Message(owner, evBroadcast, cmFileFocused, const_cast<TFileEntry*>(entry));
}

void TFileList::FocusItem(int item) {
  // SendFocused reads focused, so the base class has to move it first.
  TListViewer::FocusItem(item);
  SendFocused();
}

bool TFileList::SelectItem(int item) {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return false;
  Message(owner, evBroadcast, cmFileDoubleClicked, &entries_[static_cast<size_t>(item)]);
  return true;
}

// The line ignores cmFileFocused while it is selected, so it can lag behind the list; sending the
// entry again on arrival brings it up to date.
void TFileList::SetState(uint16_t flag, bool enable) {
  TListViewer::SetState(flag, enable);
  // Coming into the list, the input line shows what Enter would take.
  if (flag == sfSelected && enable) SendFocused();
}

int TFileList::ReadDirectory(const std::string& directory, const std::string& wild) {
  entries_.clear();
  dos::TSearchRec rec;
  // Searches for "*.*" instead of wild, since subdirectories must be listed whatever the filter
  // is; the loop applies wild to files only. Hidden and system files are not asked for.
  int error = dos::FindFirst(WithSeparator(directory) + "*.*",
                             dos::faReadOnly | dos::faArchive | dos::faDirectory, rec);
  // An empty search counts as success. Only FindFirst's error is returned; one from FindNext just
  // ends the loop and keeps the entries read so far.
  int result = error == dos::dosNoMoreFiles ? 0 : error;
  for (; error == 0; error = dos::FindNext(rec)) {
    bool isDir = (rec.Attr & dos::faDirectory) != 0;
    // Drops "." and files outside the filter, while ".." stays as the way up.
    if (isDir ? rec.Name == "." : !dos::MatchesWildcard(wild, rec.Name)) continue;
    entries_.push_back({rec.Name, rec.Attr, rec.Size, rec.Time});
  }
  std::sort(entries_.begin(), entries_.end(), ListsBefore);
  focused = 0;
  topItem = 0;
  SetRange(static_cast<int>(entries_.size()));
  if (entries_.empty()) SendFocused();
  DrawView();
  return result;
}

// ---------------------------------------------------------------- info pane

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

void TFileInfoPane::Draw() {
  uint8_t color = Colors().infoPane;
  TDrawBuffer b;
  TFileDialog* dialog = DialogOf(this);
  // Each row is blanked over the full width first, so nothing of a longer earlier text remains.
  b.MoveChar(0, ' ', color, size.x);
  if (dialog != nullptr) b.MoveStr(1, dialog->directory + dialog->wildCard, color);
  WriteLine(0, 0, size.x, 1, b);

  b.MoveChar(0, ' ', color, size.x);
  if (!file.name.empty()) {
    b.MoveStr(1, file.name, color);
    // In the dialog the pane is 47 columns wide: an 8.3 name fills columns 1 to 12 at most, the
    // size starts at 14, the date at 47 - 22 = 25 and the time at 47 - 9 = 38.
    if (!file.IsDirectory()) b.MoveStr(14, std::to_string(file.size), color);
    dos::TDateTime t = dos::UnpackDosTime(file.time);
    char date[16];
    // The packed month has four bits and can hold 0 or 13 to 15; clamping keeps the index inside
    // kMonths.
    std::snprintf(date, sizeof date, "%s %2d, %4d", kMonths[std::clamp(t.month, 1, 12) - 1],
                  t.day, t.year);
    b.MoveStr(size.x - 22, date, color);
    // Hour 0 shows as 12am, 12 as 12pm and 13 as 1pm.
    int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char time[16];
    std::snprintf(time, sizeof time, "%2d:%02d%s", hour12, t.minute, t.hour < 12 ? "am" : "pm");
    b.MoveStr(size.x - 9, time, color);
  }
  WriteLine(0, 1, size.x, 1, b);
  for (int y = 2; y < size.y; ++y) {
    b.MoveChar(0, ' ', color, size.x);
    WriteLine(0, y, size.x, 1, b);
  }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmFileFocused &&
      event.message.infoPtr != nullptr) {
    // Takes a copy because the list clears its entries on the next read, while Draw may run at any
    // time. The event is not cleared, so other views still receive it.
    file = *static_cast<const TFileEntry*>(event.message.infoPtr);
    DrawView();
  }
}

// ---------------------------------------------------------------- dialog

TFileDialog::TFileDialog(const std::string& aWildCard, const std::string& aTitle,
                         const std::string& inputName, uint16_t aOptions, uint16_t historyId)
    : TDialog(TRect(15, 1, 64, 20), aTitle) {
  options |= ofCentered;
  // A wildcard may name its directory ("C:\BILDER\*.GIF").
  size_t cut = dos::DosNameStart(aWildCard);
  wildCard = dos::UpperAscii(aWildCard.substr(cut));
  if (wildCard.empty()) wildCard = "*.*";
  // "C:\BILDER\*.GIF" is cut at 10 into "C:\BILDER\" and "*.GIF"; without a directory part the
  // current one is used.
  directory = WithSeparator(cut == 0 ? dos::GetCurrentDir() : dos::FExpand(aWildCard.substr(0, cut)));

  // Created before its label and history button, which both take a pointer to it. Insert hands
  // ownership to the dialog, so these members are plain references.
  fileName = new TFileInputLine(TRect(3, 3, 31, 4), kMaxFileNameLen);
  Insert(fileName);
  Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, fileName));
  Insert(new THistory(TRect(31, 3, 34, 4), fileName, historyId));

  auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
  Insert(bar);
  fileList = new TFileList(TRect(3, 6, 34, 14), bar);
  Insert(fileList);
  Insert(new TLabel(TRect(2, 5, 8, 6), kFilesLabel, fileList));

  struct TButtonKind {
    uint16_t option;
    const char* title;
    uint16_t command;
  };
  // Table order is the order on screen from top to bottom. Option 0 marks a button that is shown
  // regardless of aOptions.
  static constexpr TButtonKind kButtons[] = {
      {fdOpenButton, "~O~pen", cmFileOpen},          {fdOKButton, "O~K~", cmFileOpen},
      {fdReplaceButton, "~R~eplace", cmFileReplace}, {fdClearButton, "~C~lear", cmFileClear},
      {0, "Cancel", cmCancel},                        {fdHelpButton, "Help", cmHelp},
  };
  TRect r(35, 3, 46, 5);
  bool haveDefault = false;
  for (const TButtonKind& kind : kButtons) {
    if (kind.option != 0 && (aOptions & kind.option) == 0) continue;
    // The first button that is neither Cancel nor Help becomes the default: with fdOKButton and
    // fdClearButton that is OK. With fdHelpButton alone there is none.
    bool makeDefault = !haveDefault && kind.command != cmCancel && kind.command != cmHelp;
    haveDefault = haveDefault || makeDefault;
    Insert(new TButton(r, kind.title, kind.command, makeDefault ? bfDefault : bfNormal));
    // Moves down only after an insertion, so skipped buttons leave no gap.
    r.Move(0, 3);
  }

  infoPane = new TFileInfoPane(TRect(1, 16, 48, 18));
  Insert(infoPane);

  fileName->Select();
  // Needs the pane inserted already, so that it hears the list's broadcasts.
  if ((aOptions & fdNoLoadDir) == 0) fileList->ReadDirectory(directory, wildCard);
  // The line starts with the wildcard, all of it selected, so typing replaces it.
  fileName->SetText(wildCard);
  fileName->SelectAll(true);
}

// Works on the text as it stands and checks nothing; Valid does that. With directory "C:\DATA\"
// and wildcard "*.DBF", "NEU" gives "C:\DATA\NEU.DBF" and "\NEU" gives "C:\NEU.DBF".
void TFileDialog::GetFileName(std::string& result) const {
  std::string text(dos::WithoutBlanksAround(fileName->data));
  std::string path;
  if (text.size() >= 2 && text[1] == ':')
    path = text;                               // its own drive
  else if (!text.empty() && (text[0] == '\\' || text[0] == '/'))
    path = directory.substr(0, 2) + text;      // root of the dialog's drive
  else
    path = directory + text;
  std::string full = dos::FExpand(path);
  if (!text.empty() && text.back() != '\\' && text.back() != '/' && text.back() != ':') {
    // What the user wrote as the last name decides about the extension:
    // "NEU" gets the wildcard's, "NEU." stays without one.
    std::string typedName = text.substr(dos::DosNameStart(text));
    std::string ext = ExtensionOf(wildCard);
    bool wild = dos::HasWildcard(typedName);
    // A typed "N*" becomes "N*.DBF" and so remains a filter. A plain name gets no extension if the
    // wildcard's own is wild, as in "*.*", or if the name is an existing directory, which must
    // stay recognizable to Valid.
    if (typedName.find('.') == std::string::npos && !ext.empty() &&
        (wild || (!dos::HasWildcard(ext) && !dos::IsDirectory(full))))
      full += "." + ext;
  } else if (text.empty()) {
    full = directory + wildCard;  // nothing typed: the list as it is
  }
  result = full;
}

std::string TFileDialog::FileName() const {
  std::string name;
  GetFileName(name);
  return name;
}

bool TFileDialog::ChangeTo(const std::string& dir, const std::string& wild, bool focusList) {
  std::string full = WithSeparator(dos::FExpand(dir));
  // Checked before any member changes, so a refused directory leaves dialog and list as they were.
  if (!dos::IsDirectory(full)) {
    MessageBox(kInvalidDrive, mfError | mfOKButton);
    return false;
  }
  directory = full;
  // Valid may pass wildCard itself as wild; std::string permits that self-assignment.
  wildCard = wild;
  fileList->ReadDirectory(directory, wildCard);
  // The pane's first row shows directory and wildcard, which no cmFileFocused announces.
  infoPane->DrawView();
  if (focusList && fileList->range > 0) {
    fileList->Select();
  } else {
    fileName->SetText(wildCard);
    fileName->SelectAll(true);
  }
  return true;
}

// Returning false keeps the dialog open, even after a successful change of directory or filter.
// The order matters: wildcards and directories are dealt with before last is judged as a file
// name.
bool TFileDialog::Valid(uint16_t command) {
  bool accepting = command == cmFileOpen || command == cmFileReplace || command == cmOK ||
                   command == cmYes;
  // Cancel and also cmFileClear end here, without a look at the typed name.
  if (!accepting) return TDialog::Valid(command);
  if (!TDialog::Valid(command)) return false;
  std::string name;
  GetFileName(name);
  size_t cut = dos::DosNameStart(name);
  std::string dir = name.substr(0, cut);
  std::string last = name.substr(cut);
  if (dos::HasWildcard(last)) {
    if (dos::HasWildcard(dir)) {
      MessageBox(kInvalidDrive, mfError | mfOKButton);
    } else {
      ChangeTo(dir, last, true);
    }
    return false;
  }
  // Covers a root such as "C:\", where no last name is left, and a directory typed without a
  // trailing separator.
  if (last.empty() || dos::IsDirectory(name)) {
    ChangeTo(name, wildCard, true);
    return false;
  }
  // Only the directory must exist; the file may be new.
  if (!dos::IsDirectory(dir)) {
    MessageBox(kInvalidDrive, mfError | mfOKButton);
    return false;
  }
  if (name.size() > static_cast<size_t>(kMaxFileNameLen) || !IsValidShortName(last)) {
    MessageBox(kInvalidFile, mfError | mfOKButton);
    return false;
  }
  // Taken: the line goes into its history however the dialog was ended.
  Message(this, evBroadcast, cmRecordHistory, nullptr);
  return true;
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmFileOpen:
      case cmFileReplace:
      case cmFileClear:
        // When the dialog is not modal the command stays uncleared for others to handle.
        if (GetState(sfModal)) {
          EndModal(event.message.command);
          ClearEvent(event);
        }
        break;
      default: break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
    // Choosing an entry in the list takes the name the input line shows.
    TEvent take;
    // Posted as an event instead of ending the dialog here; Valid counts cmOK as accepting, so a
    // listed entry passes the same checks as a typed one.
    take.what = evCommand;
    take.message.command = cmOK;
    PutEvent(take);
    ClearEvent(event);
  }
}

// A length byte plus 79 characters, 80 bytes in all. GetData and SetData copy a whole TPString, so
// the caller's record must have this size.
size_t TFileDialog::DataSize() { return 1 + static_cast<size_t>(kMaxFileNameLen); }

void TFileDialog::GetData(void* record) {
  TPString<kMaxFileNameLen> name(FileName());
  std::memcpy(record, &name, sizeof name);
}

// Puts the text in as given; it is expanded to a full path only when read back, so GetData can
// return more than was set.
void TFileDialog::SetData(const void* record) {
  TPString<kMaxFileNameLen> name;
  std::memcpy(&name, record, sizeof name);
  fileName->SetText(name.Str());
}

}  // namespace tv
