/*
 * Runs the application inside the test process on a scripted virtual terminal, with a fresh
 * temporary directory as drive C:. The constructor maps the drive and enters the directory, while
 * the application is built only when first asked for, so that files and drives can be prepared
 * before it. Running feeds it the script until it quits or the steps are used up, which arrives as
 * an exception. The message box helpers work out where a box must stand from the desktop's size
 * and read its text off the screen.
 */
#include "support/apptest.h"

#include "support/hosttree.h"

#include <ftw.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string_view>

#include "tv/desktop.h"
#include "tv/msgbox.h"
#include <sstream>
#include <stdexcept>

using testsupport::MakeParents;
using testsupport::MakeTempDir;
using testsupport::RemoveTree;

namespace {

std::string Trim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// Where the message box stands on the screen.
tv::TRect MessageBoxOnScreen() {
  const tv::TDeskTop* desk = tv::TProgram::deskTop;
  if (desk == nullptr) return {};
  // The bounds are relative to the desktop; adding its origin turns them into screen positions.
  tv::TRect r = tv::MessageBoxBounds(desk->size);
  r.Move(desk->origin.x, desk->origin.y);
  return r;
}

// An invisible view that sees the application's commands first.
class TCommandRecorder : public tv::TView {
 public:
  // Only a reference to the vector is kept, so the vector must outlive this view.
  explicit TCommandRecorder(std::vector<uint16_t>& commands)
      : TView(tv::TRect(0, 0, 0, 0)), commands_(commands) {
    options |= tv::ofPreProcess;
    eventMask = tv::evCommand;
  }
  void HandleEvent(tv::TEvent& event) override {
    // The event is not cleared, so it goes on to the view that really handles it.
    if (event.what == tv::evCommand) commands_.push_back(event.message.command);
  }

 private:
  std::vector<uint16_t>& commands_;
};

std::string HostCwd() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
}

}  // namespace

// GoogleTest prints values through this operator, so a failed comparison of run ends shows names.
std::ostream& operator<<(std::ostream& out, TRunEnd end) {
  switch (end) {
    case TRunEnd::Quit: return out << "Quit";
    case TRunEnd::MainLoop: return out << "MainLoop";
    case TRunEnd::InModal: return out << "InModal";
  }
  return out;
}

TAppHarness::TAppHarness(int width, int height)
    : root_(MakeTempDir("grdex-app")),
      savedCwd_(HostCwd()),
      drives_(dos::TDriveMap::Parse("", "")),
      term_(std::make_unique<tv::TVirtualDriver>(width, height)) {
  drives_.Set('C', root_);
  // This must come before ConfigureDrives, because the DOS state takes its starting directory from
  // the host's working directory.
  if (chdir(root_.c_str()) != 0) throw std::runtime_error("chdir failed");
  dos::ConfigureDrives(drives_);
}

TAppHarness::~TAppHarness() {
  // The application was built on a reference to the terminal, so it has to go first.
  app_.reset();
  term_.reset();
  if (chdir(savedCwd_.c_str()) != 0) {
    // The old directory is gone; stay where we are.
  }
  dos::ConfigureDrivesFromEnvironment();
  RemoveTree(root_);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const dos::TDriveSpec& mapping = drives_.Drive(letter);
    // Only directories named after the root plus "-" were made by AddDrive; one handed in by the
    // caller is left alone.
    if (letter != 'C' && mapping.present && mapping.dir.rfind(root_ + "-", 0) == 0) RemoveTree(mapping.dir);
  }
}

std::string TAppHarness::HostPath(const std::string& relative) const {
  return relative.empty() ? root_ : root_ + "/" + relative;
}

void TAppHarness::WriteFile(const std::string& relative, std::string_view bytes) const {
  const std::string path = HostPath(relative);
  MakeParents(path);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened reads as "", the same as an empty one; FileExists tells them apart.
std::string TAppHarness::ReadFile(const std::string& relative) const {
  std::ifstream file(HostPath(relative), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool TAppHarness::FileExists(const std::string& relative) const {
  struct stat info;
  return stat(HostPath(relative).c_str(), &info) == 0;
}

// The added slash makes the directory itself one of the parents to create.
void TAppHarness::MakeDir(const std::string& relative) const { MakeParents(HostPath(relative) + "/"); }

std::string TAppHarness::AddDrive(char letter, const std::string& hostDir) {
  std::string dir = hostDir;
  // Setting bit 0x20 lower-cases the letter: 'A' (0x41) becomes 'a' (0x61), so the name ends in
  // "-a".
  if (dir.empty()) {
    // Next to C:'s directory, so the destructor knows it may remove it.
    dir = root_ + "-" + static_cast<char>(letter | 0x20);
    mkdir(dir.c_str(), 0755);
  }
  drives_.Set(letter, dir);
  dos::ConfigureDrives(drives_);
  return dir;
}

TCatalogApp& TAppHarness::App() {
  if (!app_) app_ = std::make_unique<TCatalogApp>(*term_);
  return *app_;
}

void TAppHarness::RecordCommands() {
  // A second recorder would note each command twice.
  if (recording_) return;
  recording_ = true;
  TCatalogApp& app = App();
  // In front of every other view, so not even the menu bar's pre-processing
  // hides a command from it.
  app.InsertBefore(new TCommandRecorder(commands_), app.First());
}

TRunEnd TAppHarness::Run() {
  TCatalogApp& app = App();
  // The last step tells where the program waited when the script ran out.
  atMainLoop_ = false;
  // The application is its own top view only when nothing modal is open.
  term_->Checkpoint([this] { atMainLoop_ = app_->TopView() == app_.get(); });
  try {
    app.Run();
  } catch (const tv::TScriptExhausted&) {
    return atMainLoop_ ? TRunEnd::MainLoop : TRunEnd::InModal;
  }
  // The checkpoint queued above is itself still pending after a quit, so one step left over is
  // normal and is not counted.
  if (term_->Pending() > 1)
    ADD_FAILURE() << term_->Pending() - 1 << " script steps were left when the program quit";
  return TRunEnd::Quit;
}

std::string TAppHarness::MessageBoxText() const {
  const tv::TRect box = MessageBoxOnScreen();
  std::string text;
  // In a box 9 rows high this reads rows 2 to 5, leaving out the frame and the button area; with a
  // width of 40 it takes 35 columns from column 3.
  for (int y = box.a.y + 2; y < box.b.y - 3; ++y) {
    const std::string row = Trim(Text(box.a.x + 3, y, box.Width() - 5));
    if (row.empty()) continue;
    if (!text.empty()) text += ' ';
    text += row;
  }
  return text;
}

std::string TAppHarness::MessageBoxTitle() const {
  const tv::TRect box = MessageBoxOnScreen();
  std::string top = Text(box.a.x, box.a.y, box.Width());
  // Everything of the frame line but the title: corners, lines, close icon.
  for (std::string_view frame : {"╔", "╗", "═", "┌", "┐", "─", "[■]"}) {
    // Each piece becomes a blank, which holds no frame piece, so the loop ends; Trim then removes
    // the blanks around the title.
    for (size_t pos; (pos = top.find(frame)) != std::string::npos;) top.replace(pos, frame.size(), " ");
  }
  return Trim(top);
}

std::string TAppHarness::TextOfBoxIfShown(const std::function<void()>& action) {
  bool shown = false;
  std::string text;
  // Both steps are queued before the action runs, since a box's modal loop takes them from inside
  // it. The text is read first because Enter closes the box.
  term_->Checkpoint([&] {
    shown = true;
    text = MessageBoxText();
  });
  term_->Key("Enter");
  action();
  // The steps queued for a box that did not come are taken by one of ours.
  if (!shown) {
    tv::MessageBox("", tv::mfInformation | tv::mfOKButton);
    // The checkpoint has also run for this substitute box, so whatever it read must not be
    // returned.
    text.clear();
  }
  return text;
}

void TAppHarness::ExpectOnScreen(std::string_view utf8) const {
  if (!OnScreen(utf8)) ADD_FAILURE() << "not on the screen: \"" << utf8 << "\"\n" << Screen();
}

void TAppHarness::ExpectNotOnScreen(std::string_view utf8) const {
  if (OnScreen(utf8)) ADD_FAILURE() << "on the screen: \"" << utf8 << "\"\n" << Screen();
}
