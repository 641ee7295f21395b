// The found-files dialog and its two take-over commands.
#include "intake/found.h"

#include <memory>
#include <utility>

#include "dos/cp437.h"
#include "dos/listing.h"
#include "pictures/scannedfile.h"
#include "tv/button.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/listbox.h"
#include "tv/program.h"
#include "tv/scrollbar.h"
#include "workspace/commands.h"

using tv::TRect;

// In host path mode a file without a host path text stays a bare DOS path, which the two functions
// below accept as well.
std::string FoundItemOf(const std::string& path, bool byHostPath) {
  if (!byHostPath) return path;
  const std::string hostPath = HostPathTextOf(path);
  return hostPath.empty() ? path : hostPath + '\0' + path;
}

// Takes what follows the first NUL, or the whole item when it has none.
std::string FoundPathOf(std::string_view item) {
  const size_t nul = item.find('\0');
  return std::string(nul == std::string_view::npos ? item : item.substr(nul + 1));
}

// Without a NUL, find gives npos and the whole item is shown. The view points into the item's own
// characters, so it must not outlive them.
std::string_view FoundShownText(std::string_view item) { return item.substr(0, item.find('\0')); }

namespace {

// The list shows an item's text up to its NUL.
class TFoundListBox : public tv::TListBox {
 public:
  using TListBox::TListBox;
  // A negative maxChars has to be caught before the cast, which would turn it into a huge length.
  std::string GetText(int item, int maxChars) override {
    if (List() == nullptr || maxChars <= 0) return {};
    return std::string(FoundShownText(List()->At(item)).substr(0, static_cast<size_t>(maxChars)));
  }
};

}  // namespace

// The collection is held by reference and must outlive the dialog, while the volume is copied, so
// changes made during a take-over stay in ScanVolume.
TFoundFilesDialog::TFoundFilesDialog(tv::TStringCollection& foundFiles, const std::string& volume,
                                     TTakeOver takeOver, TLeavesOut leavesOut)
    : TDialog(TRect(3, 2, 77, 21), "Gefundene Dateien"),
      FoundFiles(foundFiles),
      ScanVolume(volume),
      takeOver_(std::move(takeOver)),
      leavesOut_(std::move(leavesOut)) {
  auto* scrollBar = new tv::TScrollBar(TRect(70, 2, 71, 15));
  Insert(scrollBar);
  FoundListBox = new TFoundListBox(TRect(4, 2, 70, 15), 1, scrollBar);
  Insert(FoundListBox);
  FoundListBox->NewList(&FoundFiles);
  Insert(new tv::TButton(TRect(3, 16, 23, 18), "Ü~b~ernehmen"_cp, cmTakeOver, tv::bfDefault));
  Insert(new tv::TButton(TRect(27, 16, 47, 18), "~A~lles übernehmen"_cp, cmTakeOverAll,
                         tv::bfNormal));
  Insert(new tv::TButton(TRect(52, 16, 72, 18), "Abbruc~h~", tv::cmCancel, tv::bfNormal));
  FoundListBox->Select();
}

// The paths belong to the scan: the list box lets go of them before it goes.
TFoundFilesDialog::~TFoundFilesDialog() { FoundListBox->NewList(nullptr); }

// The base class sees the event first; then only the two take-over commands are handled and
// cleared. A run that stops early returns at once, since the refused path is still listed and the
// dialog has to stay open.
void TFoundFilesDialog::HandleEvent(tv::TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what != tv::evCommand) return;
  const uint16_t command = event.message.command;
  if (command != cmTakeOverAll && command != cmTakeOver) return;
  ClearEvent(event);
  if (command == cmTakeOverAll) {
    if (!TakeOverAll()) return;
  } else {
    TakeOverFocused();
  }
  if (FoundFiles.Count() == 0) {
    // Closes the dialog as its cancel button would.
    tv::TEvent close;
    close.what = tv::evCommand;
    close.message.command = tv::cmClose;
    // Queued rather than acted on here, so this handler is finished before the dialog closes.
    PutEvent(close);
  }
}

bool TFoundFilesDialog::TakeOverAll() {
  // One operation over many files: each directory is checked once in it.
  dos::TListingScope listings;
  // The count is taken once because Drop shrinks the collection. Index 0 is right on each pass, as
  // the next path moves up: if the second of three is refused, the first is gone and two stay
  // listed.
  const int count = FoundFiles.Count();
  for (int i = 0; i < count; ++i) {
    const std::string path = FoundPathOf(FoundFiles.At(0));
    // An empty leavesOut_ must not be called, hence the test before it. A path that is left out
    // never reaches takeOver_; the three Scan fields go in by reference and carry their values to
    // the next file.
    if (!(leavesOut_ && leavesOut_(path)) && !takeOver_(path, ScanVolume, ScanBox, ScanRemark)) {
      FoundListBox->DrawView();
      return false;
    }
    Drop(0);
  }
  return true;
}

// The list box's range shrinks before the item is freed, so it never counts an item that the
// collection no longer has.
void TFoundFilesDialog::Drop(int index) {
  FoundListBox->SetRange(FoundListBox->range - 1);
  FoundFiles.AtFree(index);
  FoundListBox->DrawView();
}

// With an empty list or a focus outside it, nothing happens.
void TFoundFilesDialog::TakeOverFocused() {
  const int index = FoundListBox->focused;
  if (index < 0 || index >= FoundFiles.Count()) return;
  const std::string path = FoundPathOf(FoundFiles.At(index));
  // The focus keeps its place and so lands on the next path (or the new last).
  if ((leavesOut_ && leavesOut_(path)) || takeOver_(path, ScanVolume, ScanBox, ScanRemark))
    Drop(index);
  else
    FoundListBox->DrawView();
}

void RunFoundFilesDialog(const TTakeOver& takeOver, tv::TStringCollection& foundFiles,
                         const std::string& volume, const TLeavesOut& leavesOut) {
  // Owned here, so the dialog is destroyed after the modal run and its destructor detaches the
  // caller's collection.
  auto dialog = std::make_unique<TFoundFilesDialog>(foundFiles, volume, takeOver, leavesOut);
  tv::TProgram::deskTop->ExecView(dialog.get());
}
