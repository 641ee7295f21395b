// What a progress window costs on a real terminal: the ncurses driver on a
// pseudo-terminal, a 40 x 5 framed box whose one text line changes 10,000
// times (one Update per record), flushed at most every 15 ms as the framework
// does, against a flush after every record. The bench reads the terminal's
// side and counts the bytes that reached it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dos/clock.h"
#include "dos/cp437.h"
#include "ptyterminal.h"
#include "tv/driver/ncursesdriver.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kFlushIntervalMs = 15;

void Put(tv::TScreenBuffer& screen, int x, int y, const std::string& cp437, uint8_t attr) {
  for (size_t i = 0; i < cp437.size(); ++i) screen.At(x + static_cast<int>(i), y) = {static_cast<uint8_t>(cp437[i]), attr};
}

// The desktop with a framed progress window in the middle.
tv::TScreenBuffer ProgressScreen() {
  tv::TScreenBuffer screen(80, 25);
  for (int y = 1; y < 24; ++y) Put(screen, 0, y, std::string(80, '\xB0'), 0x71);
  const int left = 20, top = 10, width = 40, height = 5;
  const uint8_t frame = 0x7F;
  Put(screen, left, top, "\xC9" + std::string(width - 2, '\xCD') + "\xBB", frame);
  for (int y = top + 1; y < top + height - 1; ++y)
    Put(screen, left, y, "\xBA" + std::string(width - 2, ' ') + "\xBA", frame);
  Put(screen, left, top + height - 1, "\xC8" + std::string(width - 2, '\xCD') + "\xBC", frame);
  Put(screen, left + 16, top, " Laden ", frame);
  return screen;
}

struct TRun {
  uint64_t setupBytes = 0, loopBytes = 0, flushes = 0;
  double seconds = 0;
};

TRun Run(bool coalesce) {
  benchpty::TPty pty;
  TRun run;
  {
    benchpty::TTerminalSide terminal(pty.Master());
    tv::TNcursesDriver driver(pty.Slave(), pty.Slave());
    dos::TClock& clock = driver.Clock();
    tv::TScreenBuffer screen = ProgressScreen();
    driver.Update(screen, {0, 0}, false, false);
    driver.Flush();
    run.setupBytes = terminal.Settled();

    const auto start = std::chrono::steady_clock::now();
    uint64_t lastFlush = clock.MonotonicMs();
    for (int record = 1; record <= kRecords; ++record) {
      Put(screen, 22, 12, dos::Cp437FromUtf8("Datensatz " + std::to_string(record) + " wird gelesen"), 0x70);
      driver.Update(screen, {0, 0}, false, false);
      const uint64_t now = clock.MonotonicMs();
      if (!coalesce || now - lastFlush >= kFlushIntervalMs) {
        driver.Flush();
        ++run.flushes;
        lastFlush = now;
      }
    }
    driver.Flush();  // as before waiting for input
    ++run.flushes;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.loopBytes = terminal.Settled() - run.setupBytes;
  }
  return run;
}

}  // namespace

int main() {
  setenv("TERM", "xterm-256color", 1);
  const TRun coalesced = Run(true);
  const TRun everyRecord = Run(false);
  std::printf("progress window redrawn %d times on an 80 x 25 pseudo-terminal (TERM=xterm-256color)\n", kRecords);
  std::printf("  first full screen:             %8llu bytes\n",
              static_cast<unsigned long long>(coalesced.setupBytes));
  std::printf("  flushed at most every %d ms:   %8llu bytes in %llu flushes (%.1f bytes/flush), %.3f s\n",
              kFlushIntervalMs, static_cast<unsigned long long>(coalesced.loopBytes),
              static_cast<unsigned long long>(coalesced.flushes),
              static_cast<double>(coalesced.loopBytes) / static_cast<double>(coalesced.flushes), coalesced.seconds);
  std::printf("  flushed after every record:    %8llu bytes in %llu flushes (%.1f bytes/flush), %.3f s\n",
              static_cast<unsigned long long>(everyRecord.loopBytes),
              static_cast<unsigned long long>(everyRecord.flushes),
              static_cast<double>(everyRecord.loopBytes) / static_cast<double>(everyRecord.flushes),
              everyRecord.seconds);
  std::printf("  bytes saved by coalescing:     %8.1fx\n",
              static_cast<double>(everyRecord.loopBytes) / static_cast<double>(std::max<uint64_t>(coalesced.loopBytes, 1)));
  return 0;
}
