// "Gefundene Dateien": the paths a scan found, taken over one at a time or all
// in a row. Box, remark and volume confirmed for one file are proposed again
// for the next, so a disk is catalogued with them typed once.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "tv/dialog.h"

namespace tv {
class TListBox;
class TStringCollection;
}  // namespace tv

// Takes one path over (the application's AddScannedFile): true when an entry
// was stored. volume, box and remark are proposed and may be changed.
using TTakeOver = std::function<bool(const std::string& path, std::string& volume,
                                     std::string& box, std::string& remark)>;

// Whether a path is left out of the catalogue without a proposal (the
// application's LeavesOutScannedFile, which has said why): it then leaves the
// list and a take-over of all goes on with the next.
using TLeavesOut = std::function<bool(const std::string& path)>;

// An item of the found files' list: the DOS path, or in a catalogue with
// host paths the host path's text, NUL and the DOS path, so the list shows
// and sorts host paths.
std::string FoundItemOf(const std::string& path, bool byHostPath);
// The DOS path of an item; the text the list shows of it.
std::string FoundPathOf(std::string_view item);
std::string_view FoundShownText(std::string_view item);

class TFoundFilesDialog : public tv::TDialog {
 public:
  // Lists foundFiles (which stays the caller's); the focus is on the list.
  // Without leavesOut every path is proposed.
  TFoundFilesDialog(tv::TStringCollection& foundFiles, const std::string& volume,
                    TTakeOver takeOver, TLeavesOut leavesOut = {});
  ~TFoundFilesDialog() override;

  void HandleEvent(tv::TEvent& event) override;

  tv::TListBox* FoundListBox = nullptr;
  tv::TStringCollection& FoundFiles;
  std::string ScanVolume;
  std::string ScanBox;
  std::string ScanRemark;

 private:
  // Each path from the first on; false when one was not taken (it and the
  // rest stay listed).
  bool TakeOverAll();
  void TakeOverFocused();
  // The path at index leaves the list.
  void Drop(int index);

  TTakeOver takeOver_;
  TLeavesOut leavesOut_;
};

// Builds the dialog for a scan's paths and volume label, runs it modally on
// the desktop and disposes it.
void RunFoundFilesDialog(const TTakeOver& takeOver, tv::TStringCollection& foundFiles,
                         const std::string& volume, const TLeavesOut& leavesOut = {});
