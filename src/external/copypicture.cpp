// "Grafik kopieren": the focused entry's picture into a directory the user
// names, proposed again by the next copy.
#include <memory>
#include <string>

#include "external/copy.h"
#include "external/handlers.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "tv/statictext.h"
#include "workspace/messages.h"
#include "workspace/workspace.h"

using tv::TRect;

namespace {

// The progress window of a copy: "Kopiere " and the picture's name as its
// title, the bar as its one line. The line is 32 cells wide, so the whole
// bar is seen.
class TCopyWindow {
 public:
  explicit TCopyWindow(const std::string& name) {
    window_ = new tv::TDialog(TRect(20, 6, 60, 11), "Kopiere " + name);
    bar_ = new tv::TStaticText(TRect(5, 2, 5 + CopyBarLength, 3), std::string(CopyBarLength, ' '));
    window_->Insert(bar_);
    window_->flags &= static_cast<uint8_t>(~tv::wfClose);
    tv::TProgram::deskTop->Insert(window_);
  }
  ~TCopyWindow() { tv::Destroy(window_); }
  TCopyWindow(const TCopyWindow&) = delete;
  TCopyWindow& operator=(const TCopyWindow&) = delete;

  void ShowBar(int blocks) {
    bar_->SetText(CopyBar(blocks));
    window_->DrawView();
  }

 private:
  tv::TDialog* window_ = nullptr;
  tv::TStaticText* bar_ = nullptr;
};

}  // namespace

void external::CopyPicture(TWorkspace& app) {
  std::string source, target;
  if (!LocatePicture(app, source) || !AskCopyTarget(app, target)) return;
  CopyPictureFile(app, source, target);
}

void external::CopyPictureFile(TWorkspace& app, const std::string& source,
                               const std::string& target) {
  // The copy keeps the picture's own name from the medium.
  const TCopyDestination destination = HostNamedDestination(target, source);
  if (destination.path.empty()) return;
  // The window appears with the first bar: an empty source gets none.
  std::unique_ptr<TCopyWindow> window;
  // The open catalogue and the form file stay as they are, under whatever
  // name the destination gives them.
  const auto inUse = [&app](const dos::TBlockFile& opened) { return app.IsCatalogueOrForm(opened); };
  const TCopyOutcome outcome = CopyFileInBlocks(source, destination.path, [&](int blocks) {
    if (!window) window = std::make_unique<TCopyWindow>(FileNameOf(source));
    window->ShowBar(blocks);
  }, inUse, destination.hostName);
  if (window && outcome == TCopyOutcome::Copied) WaitWithNotice(CopyEndMs);
  window.reset();
  if (const std::string text = CopyOutcomeText(outcome); !text.empty())
    tv::MessageBox(text, tv::mfError | tv::mfOKButton);
}
