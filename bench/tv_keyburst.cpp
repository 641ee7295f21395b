// A burst of keys on a real terminal: the ncurses driver on a pseudo-
// terminal, a window with a list of 10,000 lines, and 100 PgDn arriving at
// once (key repeat over a slow line). Counts the bytes that reach the
// terminal while the program works them off, against the difference between
// the first and the last screen sent alone, and against a frame drawn after
// every key. Goal: at most twice that difference plus one frame.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ptyterminal.h"
#include "tv/collection.h"
#include "tv/desktop.h"
#include "tv/driver/ncursesdriver.h"
#include "tv/listbox.h"
#include "tv/program.h"
#include "tv/scrollbar.h"
#include "tv/window.h"

namespace {

constexpr int kKeys = 100;
constexpr int kLines = 10000;
constexpr const char* kPgDn = "\x1b[6~";

// Passes everything on to the terminal's driver and keeps the last screen.
class TKeepingDriver final : public tv::TDriver {
 public:
  explicit TKeepingDriver(tv::TDriver& inner) : inner_(inner) {}
  tv::TPoint Size() override { return inner_.Size(); }
  void Update(const tv::TScreenBuffer& screen, tv::TPoint cursor, bool visible, bool block) override {
    last = screen;
    inner_.Update(screen, cursor, visible, block);
  }
  void Flush() override { inner_.Flush(); }
  bool GetEvent(tv::TEvent& event, int timeoutMs) override { return inner_.GetEvent(event, timeoutMs); }
  bool InputPending() override { return inner_.InputPending(); }
  void Suspend() override { inner_.Suspend(); }
  void Resume() override { inner_.Resume(); }
  dos::TClock& Clock() override { return inner_.Clock(); }

  tv::TScreenBuffer last{80, 25};

 private:
  tv::TDriver& inner_;
};

struct TBurst {
  uint64_t bytes = 0;
  tv::TScreenBuffer first{80, 25}, last{80, 25};
};

// The keys are all waiting before the program reads the first; with
// frameEachKey the program is made to show every step, as it did before it
// looked for waiting input.
TBurst Run(bool frameEachKey) {
  benchpty::TPty pty;
  TBurst burst;
  benchpty::TTerminalSide terminal(pty.Master());
  {
    tv::TNcursesDriver driver(pty.Slave(), pty.Slave());
    TKeepingDriver keeping(driver);
    tv::TApplication app(keeping, &tv::TProgram::InitStatusLine, &tv::TProgram::InitMenuBar,
                         &tv::TProgram::InitDeskTop);
    tv::TStringCollection lines(kLines, 10, true);
    for (int i = 0; i < kLines; ++i) {
      char text[64];
      std::snprintf(text, sizeof text, "P%07d.GIF     Zeile %5d", (i * 7919) % 1000003, i);
      lines.AtInsert(i, text);
    }
    auto* window = new tv::TWindow(tv::TRect(0, 0, 80, 23), "Liste", 1);
    auto* bar = new tv::TScrollBar(tv::TRect(78, 1, 79, 22));
    window->Insert(bar);
    auto* list = new tv::TListBox(tv::TRect(1, 1, 78, 22), 1, bar);
    window->Insert(list);
    list->NewList(&lines);
    list->Select();
    tv::TProgram::deskTop->Insert(window);
    app.Flush();
    burst.first = keeping.last;
    const uint64_t before = terminal.Settled();

    std::string keys;
    for (int i = 0; i < kKeys; ++i) keys += kPgDn;
    if (write(pty.Master(), keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::exit(1);
    for (int seen = 0; seen < kKeys;) {
      tv::TEvent event;
      app.GetEvent(event);
      if (event.what == tv::evKeyDown) ++seen;
      app.HandleEvent(event);
      if (frameEachKey) app.Flush();
    }
    tv::TEvent idle;
    app.GetEvent(idle);  // nothing waits now: the last state is shown
    burst.last = keeping.last;
    burst.bytes = terminal.Settled() - before;
    list->NewList(nullptr);
  }
  return burst;
}

// What the terminal needs to go from one screen to the other.
uint64_t Difference(const tv::TScreenBuffer& from, const tv::TScreenBuffer& to) {
  benchpty::TPty pty;
  benchpty::TTerminalSide terminal(pty.Master());
  tv::TNcursesDriver driver(pty.Slave(), pty.Slave());
  driver.Update(from, {0, 0}, false, false);
  driver.Flush();
  const uint64_t before = terminal.Settled();
  driver.Update(to, {0, 0}, false, false);
  driver.Flush();
  return terminal.Settled() - before;
}

}  // namespace

int main() {
  setenv("TERM", "xterm-256color", 1);
  const TBurst burst = Run(false);
  const TBurst everyKey = Run(true);
  const uint64_t difference = Difference(burst.first, burst.last);
  const double frame = static_cast<double>(everyKey.bytes) / kKeys;
  const double goal = 2.0 * static_cast<double>(difference) + frame;
  bool sameEnd = true;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) sameEnd &= burst.last.At(x, y) == everyKey.last.At(x, y);
  std::printf("tv_keyburst: %d PgDn at once in a list of %d lines, 80 x 25 pseudo-terminal\n", kKeys, kLines);
  std::printf("  first screen to last, sent alone       %8llu bytes\n",
              static_cast<unsigned long long>(difference));
  std::printf("  a frame after every key                %8llu bytes (%.0f per frame)\n",
              static_cast<unsigned long long>(everyKey.bytes), frame);
  std::printf("  the burst as the program sends it      %8llu bytes\n",
              static_cast<unsigned long long>(burst.bytes));
  std::printf("  ratio to 2 x difference + one frame    %8.2f (goal 1.00)%s\n",
              static_cast<double>(burst.bytes) / goal, burst.bytes > goal ? "  OVER" : "");
  if (!sameEnd) std::printf("WARNING: the burst ended on another screen than key by key\n");
  return sameEnd ? 0 : 1;
}
