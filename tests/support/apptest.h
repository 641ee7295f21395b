// The application on the virtual terminal, for in-process UI tests.
//
// A temporary directory is drive C: and the current directory (C:\), so the
// paths the program shows are short and the same in every run. Put files
// there (GRDEX.INI, catalogues, pictures) before the first App(), script the
// terminal, run, and read the screen in checkpoints or afterwards:
//
//   TEST_F(AppTest, RefusesWithoutCatalogue) {
//     Term().Key("F9").Checkpoint([&] { ExpectOnScreen("keine Datenbank geöffnet"); })
//         .Key("Enter");
//     EXPECT_EQ(Run(), TRunEnd::MainLoop);
//   }
//
// A handler or any other method of the application may also be called
// directly (App().RunRecordDialog(...)): its modal loops take the script's
// steps, and a script used up there throws tv::TScriptExhausted into the test.
//
// Drives besides C: come from AddDrive ('A' at a fresh directory, or at one
// given). Waits of the program (dos::Clock().Delay) cost no time: the
// terminal's virtual clock is the program's clock. RecordCommands() notes
// every command that reaches the application.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "dos/drives.h"
#include "tv/driver/virtualdriver.h"

// How a run ended.
enum class TRunEnd {
  Quit,      // cmQuit was accepted (Alt-X, "~P~rogrammende", the status line)
  MainLoop,  // the script ran out while the application waited in its main loop
  InModal,   // the script ran out inside a dialog, a menu or a message box
};
std::ostream& operator<<(std::ostream& out, TRunEnd end);

class TAppHarness {
 public:
  explicit TAppHarness(int width = 80, int height = 25);
  ~TAppHarness();
  TAppHarness(const TAppHarness&) = delete;
  TAppHarness& operator=(const TAppHarness&) = delete;

  // --- Files. Relative paths are below C:\ with "/" between the parts.
  const std::string& Root() const { return root_; }  // host directory of drive C:
  std::string HostPath(const std::string& relative) const;
  void WriteFile(const std::string& relative, std::string_view bytes) const;
  std::string ReadFile(const std::string& relative) const;
  bool FileExists(const std::string& relative) const;
  void MakeDir(const std::string& relative) const;
  // Maps a drive letter to hostDir, or to a fresh empty directory when
  // hostDir is empty; returns the host directory. The DOS state starts
  // afresh with the host's working directory, so call it before App().
  std::string AddDrive(char letter, const std::string& hostDir = {});

  // --- The terminal and the application (built at the first App()).
  tv::TVirtualDriver& Term() { return *term_; }
  TCatalogApp& App();
  bool Started() const { return app_ != nullptr; }

  // From now on, every command event that reaches the application (menu,
  // shortcut keys, status line, the database window's buttons) is noted, in
  // order, before anyone handles it. Commands inside modal dialogs are not.
  void RecordCommands();
  const std::vector<uint16_t>& Commands() const { return commands_; }

  // Runs the application's event loop on the script until cmQuit or until
  // the script is used up. Run again after more steps to go on.
  TRunEnd Run();

  // --- The screen as last flushed (UTF-8).
  std::string Line(int y) const { return term_->Line(y); }
  std::string Text(int x, int y, int width) const { return term_->Text(x, y, width); }
  std::string Screen() const { return term_->Dump(); }
  bool OnScreen(std::string_view utf8) const { return term_->Find(utf8).has_value(); }
  // The standard message box now on the screen (40 x 9, centred on the
  // desktop): its text with the wrapped lines joined by single blanks, and
  // the title in its frame ("Error", "Information", ...).
  std::string MessageBoxText() const;
  std::string MessageBoxTitle() const;
  // Runs action, which may end with a message box or without one: a box is
  // answered with Enter and its text returned; "" when none came.
  std::string TextOfBoxIfShown(const std::function<void()>& action);
  // A test failure with the whole screen when utf8 is not (or is) shown.
  void ExpectOnScreen(std::string_view utf8) const;
  void ExpectNotOnScreen(std::string_view utf8) const;

 private:
  std::string root_;
  std::string savedCwd_;
  dos::TDriveMap drives_;
  std::unique_ptr<tv::TVirtualDriver> term_;
  std::unique_ptr<TCatalogApp> app_;
  bool atMainLoop_ = false;
  std::vector<uint16_t> commands_;
  bool recording_ = false;
};

// The harness as a GoogleTest fixture: TEST_F(AppTest, ...).
class AppTest : public ::testing::Test, public TAppHarness {
 protected:
  using TAppHarness::Run;  // not the Test's own
};
