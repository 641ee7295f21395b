// TChDirDialog: the standard dialog for changing the current directory. An
// input line with its history holds the directory; the tree below shows the
// drive, the path down to the directory and its subdirectories ("Drives" at
// the top lists the drives). "~C~hdir" (or Enter in the tree, or a double
// click) moves the tree to the focused entry; "~R~evert" goes back to the
// directory the dialog started in; "O~K~" makes the input line's directory
// the current drive and directory (the host working directory follows), or
// refuses with a message when it cannot be entered.
//
//   auto* d = new tv::TChDirDialog(tv::cdNormal, 101);
//   deskTop->ExecView(d);
//   tv::Destroy(d);
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/listviewer.h"

namespace tv {

class TButton;

// Options.
enum : uint16_t {
  cdNormal = 0x0000,
  cdNoLoadDir = 0x0001,   // do not read the tree at construction
  cdHelpButton = 0x0002,  // a "Help" button
};

// One line of the tree: what it shows and the directory it stands for
// (empty for "Drives").
struct TDirEntry {
  std::string text;
  std::string dir;  // full DOS path, "C:\" or "C:\BILDER"
};

class TDirListBox : public TListViewer {
 public:
  TDirListBox(const TRect& bounds, TScrollBar* scrollBar);

  std::string GetText(int item, int maxChars) override;
  bool IsSelected(int item) override;
  bool SelectItem(int item) override;
  void SetState(uint16_t flag, bool enable) override;

  // Shows the tree of dir (a full DOS path; empty: the drives) and focuses
  // dir's own line.
  void NewDirectory(std::string dir);
  const std::vector<TDirEntry>& Entries() const { return entries_; }
  const std::string& Directory() const { return dir_; }

 private:
  std::vector<TDirEntry> entries_;
  std::string dir_;
  int cur_ = 0;  // the line of dir_
};

class TChDirDialog : public TDialog {
 public:
  TChDirDialog(uint16_t options, uint16_t historyId);

  void HandleEvent(TEvent& event) override;
  // cmOK changes the directory; false (with a message) when it cannot.
  bool Valid(uint16_t command) override;
  // Reads the current directory into the line and the tree.
  void SetUpDialog();

  size_t DataSize() override { return 0; }
  void GetData(void*) override {}
  void SetData(const void*) override {}

  TInputLine* dirInput = nullptr;
  TDirListBox* dirList = nullptr;
  TButton* okButton = nullptr;
  TButton* chDirButton = nullptr;

 private:
  void ShowDirectory(std::string dir);
  std::string startDir_;  // what "~R~evert" goes back to
};

}  // namespace tv
