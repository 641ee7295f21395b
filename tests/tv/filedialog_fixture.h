// A program on the virtual terminal whose drive C: is a fresh temporary
// directory (also the current directory), for the standard dialogs' tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dos/drives.h"
#include "tv/desktop.h"
#include "tv/driver/virtualdriver.h"
#include "tv/history.h"
#include "tv/program.h"

namespace tvtest {

class StdDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCwd_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "grdex-stddlg-XXXXXX").string();
    root_ = std::filesystem::canonical(mkdtemp(pattern.data()));
    std::filesystem::current_path(root_);
    dos::ConfigureDrives("C=" + root_.string());
    tv::HistoryStore().Clear();
    app_ = std::make_unique<tv::TProgram>(term, tv::TProgram::InitStatusLine,
                                          tv::TProgram::InitMenuBar, tv::TProgram::InitDeskTop);
  }

  void TearDown() override {
    app_.reset();
    tv::HistoryStore().Clear();
    std::filesystem::current_path(savedCwd_);
    dos::ConfigureDrivesFromEnvironment();
    std::filesystem::remove_all(root_);
  }

  // A file of size bytes below the drive's root ("BILDER/A.GIF").
  void MakeFile(const std::string& relative, size_t size = 0) {
    std::filesystem::path p = root_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << std::string(size, 'x');
  }
  void MakeDir(const std::string& relative) { std::filesystem::create_directories(root_ / relative); }

  // Runs a dialog modally on the desktop with the script given so far.
  uint16_t Exec(tv::TView* dialog) { return tv::TProgram::deskTop->ExecView(dialog); }

  bool OnScreen(const std::string& utf8) const { return term.Find(utf8).has_value(); }

  tv::TVirtualDriver term;
  std::filesystem::path root_;

 private:
  std::filesystem::path savedCwd_;
  std::unique_ptr<tv::TProgram> app_;
};

}  // namespace tvtest
