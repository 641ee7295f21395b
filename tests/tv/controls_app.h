// A program on the virtual terminal for control tests that need the event
// loop: dialogs run modally on the desktop with scripted input.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/driver/virtualdriver.h"
#include "tv/history.h"
#include "tv/program.h"

namespace tvtest {

class ControlsApp : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::HistoryStore().Clear();
    app = std::make_unique<tv::TApplication>(term, nullptr, nullptr, &tv::TProgram::InitDeskTop);
  }
  void TearDown() override {
    app.reset();
    tv::HistoryStore().Clear();
  }

  // Puts dialog on the desktop, so that screen positions of its controls
  // are known before the script is written.
  void Show(tv::TDialog& dialog) { tv::TProgram::deskTop->Insert(&dialog); }

  // Runs dialog modally on the desktop until the script ends it, and takes
  // it off again; the test keeps owning it.
  uint16_t Run(tv::TDialog& dialog) {
    uint16_t result = tv::TProgram::deskTop->ExecView(&dialog);
    if (dialog.owner) dialog.owner->Remove(&dialog).release();
    return result;
  }

  // Global screen position of a point of a shown view.
  static tv::TPoint At(const tv::TView& view, int x, int y) { return view.MakeGlobal({x, y}); }

  tv::TVirtualDriver term;
  std::unique_ptr<tv::TApplication> app;
};

}  // namespace tvtest
