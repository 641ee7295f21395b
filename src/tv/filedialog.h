// TFileDialog: the standard dialog for choosing a file. An input line with
// its history, a two-column list of the files matching the wildcard followed
// by the subdirectories and "..", the buttons the options ask for, and an
// information pane with the directory, the wildcard and the focused entry's
// name, size, date and time.
//
// Typing a wildcard changes the filter; typing or choosing a directory (or a
// drive, "A:") enters it; a name typed without extension gets the wildcard's
// extension. The chosen name is a full upper-case DOS path of at most 79
// characters. The dialog starts in the current directory of the current
// drive, or in the directory a wildcard such as "C:\BILDER\*.GIF" names.
//
//   tv::TFileDialog* d = new tv::TFileDialog("*.DBF", "Datei laden", "Dateiname :",
//                                            tv::fdOKButton, 102);
//   if (deskTop->ExecView(d) != cmCancel) { std::string name; d->GetFileName(name); ... }
//   tv::Destroy(d);
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/listviewer.h"

namespace tv {

// Options.
enum : uint16_t {
  fdOKButton = 0x0001,       // "O~K~"
  fdOpenButton = 0x0002,     // "~O~pen"
  fdReplaceButton = 0x0004,  // "~R~eplace"
  fdClearButton = 0x0008,    // "~C~lear"
  fdHelpButton = 0x0010,     // "Help"
  fdNoLoadDir = 0x0100,      // do not read the directory at construction
};

// The longest name the dialog returns (and its input line holds).
inline constexpr int kMaxFileNameLen = 79;

// One entry of the file list, as a directory search presents it.
struct TFileEntry {
  std::string name;   // 8.3 name, upper case, CP437; ".." for the parent
  uint8_t attr = 0;   // dos::faDirectory etc.
  uint64_t size = 0;
  uint32_t time = 0;  // DOS packed date and time
  bool IsDirectory() const { return (attr & 0x10) != 0; }
};

// The dialog's input line: while the user is in the list it shows the
// focused entry (a directory as "NAME\" + wildcard, so Enter enters it).
class TFileInputLine : public TInputLine {
 public:
  TFileInputLine(const TRect& bounds, int maxLen);
  void HandleEvent(TEvent& event) override;
};

// Files first, then directories, ".." last; each part by name. Choosing an
// entry (Enter, Space, double click) asks the dialog to take the input
// line's name; moving the focus tells the dialog with cmFileFocused (infoPtr:
// the TFileEntry, or an empty entry when the list is empty).
class TFileList : public TListViewer {
 public:
  TFileList(const TRect& bounds, TScrollBar* scrollBar);

  std::string GetText(int item, int maxChars) override;
  void FocusItem(int item) override;
  bool SelectItem(int item) override;
  void SetState(uint16_t flag, bool enable) override;

  // Reads the entries of directory (a full DOS path ending in "\") that match
  // wildCard, plus its subdirectories and ".."; focuses the first entry.
  // Returns the DOS error of the search (0; an unreadable directory lists
  // nothing).
  int ReadDirectory(const std::string& directory, const std::string& wildCard);
  const std::vector<TFileEntry>& Entries() const { return entries_; }

 private:
  void SendFocused();
  std::vector<TFileEntry> entries_;
  TFileEntry none_;
};

// Two lines: the directory with the wildcard, and the focused entry.
class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);
  void Draw() override;
  void HandleEvent(TEvent& event) override;

  TFileEntry file;  // the focused entry (empty name: none)
};

class TFileDialog : public TDialog {
 public:
  TFileDialog(const std::string& wildCard, const std::string& title,
              const std::string& inputName, uint16_t options, uint16_t historyId);

  // The chosen file as a full upper-case DOS path: the input line's text
  // taken relative to the dialog's directory, a missing extension taken
  // from the wildcard.
  void GetFileName(std::string& fileName) const;
  std::string FileName() const;

  void HandleEvent(TEvent& event) override;
  // For every ending but cmCancel: a wildcard or a directory in the input
  // line is entered (the dialog stays open); a bad name is refused with a
  // message box; a sound name lets the dialog end.
  bool Valid(uint16_t command) override;

  // Data record: TPString<kMaxFileNameLen>, the full name on GetData, the
  // input line's text on SetData.
  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

  std::string directory;  // full DOS path ending in "\"
  std::string wildCard;   // "*.DBF"
  TFileInputLine* fileName = nullptr;
  TFileList* fileList = nullptr;
  TFileInfoPane* infoPane = nullptr;

 private:
  // Enters a directory with a wildcard; false (and a message) when the
  // directory cannot be read.
  bool ChangeTo(const std::string& dir, const std::string& wild, bool focusList);
};

}  // namespace tv
