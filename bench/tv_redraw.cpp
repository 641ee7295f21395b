// What the framework costs for a record loop's progress window: the
// application on the virtual terminal (80 x 25) with the one-line "Meldung"
// window, its text set and the window redrawn 10,000 times, as the record
// loops of the program do. Two runs: the clock standing still (every redraw
// falls into one flush interval) and the clock advancing 1 ms per record (a
// slow loop: a flush every 15 records at most).
//
// Hook for the terminal measurement: RunProgress() takes any TDriver, so the
// same loop can run on the ncurses driver over a pseudo-terminal and count
// the bytes that reach the terminal (see bench/tv_terminal.cpp).
#include <chrono>
#include <cstdio>
#include <string>

#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/driver/virtualdriver.h"
#include "tv/program.h"
#include "tv/statictext.h"

namespace {

constexpr int kRecords = 10000;

struct TProgressFigures {
  double ms = 0;
  uint64_t updates = 0;  // screens handed to the driver
};

// The progress loop: the window the program's loops show, one text change
// and one DrawView() per record. advance() lets time pass per record.
template <typename Advance>
TProgressFigures RunProgress(tv::TDriver& driver, Advance advance,
                             uint64_t (*updateCount)(tv::TDriver&)) {
  tv::TApplication app(driver, &tv::TProgram::InitStatusLine, &tv::TProgram::InitMenuBar,
                       &tv::TProgram::InitDeskTop);
  auto* window = new tv::TDialog(tv::TRect(20, 6, 60, 11), "Meldung");
  auto* text = new tv::TStaticText(tv::TRect(5, 2, 35, 3), std::string(32, ' '));
  window->Insert(text);
  window->flags &= static_cast<uint8_t>(~tv::wfClose);
  tv::TProgram::deskTop->Insert(window);
  app.Flush();

  const uint64_t before = updateCount(driver);
  const auto start = std::chrono::steady_clock::now();
  char line[40];
  for (int i = 1; i <= kRecords; ++i) {
    std::snprintf(line, sizeof line, "      Datensatz  : %5d", i);
    text->SetText(line);
    window->DrawView();
    advance();
  }
  app.Flush();
  const auto end = std::chrono::steady_clock::now();
  TProgressFigures f;
  f.ms = std::chrono::duration<double, std::milli>(end - start).count();
  f.updates = updateCount(driver) - before;
  tv::Destroy(window);
  return f;
}

uint64_t VirtualUpdates(tv::TDriver& driver) {
  return static_cast<tv::TVirtualDriver&>(driver).UpdateCount();
}

void Report(const char* label, const TProgressFigures& f) {
  std::printf("%-34s %8.2f ms  %7.3f us/record  %6llu screen updates\n", label, f.ms,
              1000.0 * f.ms / kRecords, static_cast<unsigned long long>(f.updates));
}

}  // namespace

int main() {
  {
    tv::TVirtualDriver term(80, 25);
    Report("clock still (one flush interval)", RunProgress(term, [] {}, &VirtualUpdates));
  }
  {
    tv::TVirtualDriver term(80, 25);
    Report("clock +1 ms per record", RunProgress(term, [&] { term.VirtualClock().Advance(1); },
                                                 &VirtualUpdates));
  }
  return 0;
}
