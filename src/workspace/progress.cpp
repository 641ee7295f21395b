// The progress notice of record loops.
#include "workspace/progress.h"

#include <cstdio>
#include <string>

#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/statictext.h"

// The width is a minimum: 42 in 5 columns gets three leading blanks, while 123456 is written in
// full and makes the line one character longer.
std::string ProgressLine(long number, int width) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%*ld", width, number);
  return "      Datensatz  : " + std::string(digits);
}

TProgressWindow::TProgressWindow(const std::string& title) {
  window_ = new tv::TDialog(tv::TRect(20, 6, 60, 11), title);
  text_ = new tv::TStaticText(tv::TRect(5, 2, 35, 3), std::string(32, ' '));
  window_->Insert(text_);
  window_->flags &= static_cast<uint8_t>(~tv::wfClose);
  tv::TProgram::deskTop->Insert(window_);
}

// The text view is a child of the window and goes with it, so only the window is destroyed here.
TProgressWindow::~TProgressWindow() { tv::Destroy(window_); }

void TProgressWindow::ShowRecord(long number, int width) { SetText(ProgressLine(number, width)); }

void TProgressWindow::ShowRecordWhenSeen(long number, int width) {
  // The first call skips the frame test, so even a very short loop sets its line once.
  if (shown_ && !tv::TProgram::FrameDue()) return;
  shown_ = true;
  ShowRecord(number, width);
}

void TProgressWindow::SetText(const std::string& text) {
  text_->SetText(text);
  window_->DrawView();
}
