// The ncurses driver on a pseudo-terminal: what reaches the terminal, what
// comes back as events, and that the terminal is given back on every way out.
#include "tv/driver/ncursesdriver.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <pthread.h>
#include <sys/stat.h>

#include "dos/clock.h"
#include "dos/cp437.h"
#include "dos/printer.h"
#include "tv/commands.h"
#include "tv/keys.h"

namespace tv {
namespace {

class TPty {
 public:
  TPty(int width = 80, int height = 25) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(width);
    size.ws_row = static_cast<unsigned short>(height);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~TPty() {
    close(master_);
    close(slave_);
  }
  int Master() const { return master_; }
  int Slave() const { return slave_; }

  // Everything the program wrote, once it has been quiet for a moment.
  std::string Output() {
    std::string out;
    for (;;) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 100) <= 0) return out;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return out;
      out.append(buffer, static_cast<size_t>(n));
    }
  }
  void Type(std::string_view bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void SetSize(int width, int height) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(width);
    size.ws_row = static_cast<unsigned short>(height);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  bool Canonical() {
    termios modes{};
    tcgetattr(slave_, &modes);
    return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO);
  }

 private:
  int master_ = -1, slave_ = -1;
};

class NcursesDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);  // the glyphs below are checked as UTF-8
    unsetenv("ESCDELAY");
    unsetenv("LINES");
    unsetenv("COLUMNS");
  }
  TPty pty_;
};

bool Contains(const std::string& haystack, std::string_view needle) {
  return haystack.find(needle) != std::string::npos;
}

TScreenBuffer TextScreen(int width, int height, int x, int y, std::string_view utf8, uint8_t attr) {
  TScreenBuffer screen(width, height);
  const std::string text = dos::Cp437FromUtf8(utf8);
  for (size_t i = 0; i < text.size(); ++i) screen.At(x + static_cast<int>(i), y) = {static_cast<uint8_t>(text[i]), attr};
  return screen;
}

TEST_F(NcursesDriver, WritesUnicodeAndOnlyWhatChanged) {
  TNcursesDriver driver(pty_.Slave(), pty_.Slave());
  EXPECT_EQ(driver.Size(), (TPoint{80, 25}));
  const std::string start = pty_.Output();
  EXPECT_TRUE(Contains(start, "\x1B[?1049h"));  // alternate screen
  EXPECT_TRUE(Contains(start, "\x1B[?1006h"));  // SGR mouse reports

  TScreenBuffer screen = TextScreen(80, 25, 10, 5, "Größe ░▒ ☺", 0x1E);
  screen.At(0, 24) = {0x03, 0x07};  // a control byte shows as its glyph
  driver.Update(screen, {0, 0}, false, false);
  EXPECT_EQ(pty_.Output(), "");  // nothing before Flush
  driver.Flush();
  const std::string full = pty_.Output();
  EXPECT_TRUE(Contains(full, "Größe ░▒ ☺")) << full;
  EXPECT_TRUE(Contains(full, "♥"));
  EXPECT_TRUE(Contains(full, "\x1B[93m") || Contains(full, "\x1B[38;5;11m")) << full;  // bright yellow
  EXPECT_TRUE(Contains(full, "\x1B[44m") || Contains(full, "\x1B[48;5;4m")) << full;   // on blue

  screen.At(12, 5).ch = 'x';
  driver.Update(screen, {0, 0}, false, false);
  driver.Flush();
  const std::string change = pty_.Output();
  EXPECT_TRUE(Contains(change, "x"));
  EXPECT_FALSE(Contains(change, "Gr")) << change;
  EXPECT_LT(change.size(), 40u) << change;  // cursor move, colours, the cell, reset

  driver.Update(screen, {0, 0}, false, false);  // nothing changed: nothing sent
  driver.Flush();
  EXPECT_EQ(pty_.Output(), "");
}

// Write calls this process has made so far (the kernel's own count).
long WriteCalls() {
  FILE* io = std::fopen("/proc/self/io", "r");
  if (!io) return -1;
  char line[128];
  long calls = -1;
  while (std::fgets(line, sizeof line, io))
    if (std::sscanf(line, "syscw: %ld", &calls) == 1) break;
  std::fclose(io);
  return calls;
}

TEST_F(NcursesDriver, TheFirstFrameGoesOutInFewWrites) {
  TNcursesDriver driver(pty_.Slave(), pty_.Slave());
  pty_.Output();
  // Text at another column on every row: the frame needs a cursor move per row.
  TScreenBuffer screen(80, 25);
  for (int y = 0; y < 25; ++y)
    for (int i = 0; i < 6; ++i) screen.At(2 * y + 2 * i, y) = {static_cast<uint8_t>('A' + y), 0x1E};
  driver.Update(screen, {0, 0}, false, false);
  const long before = WriteCalls();
  ASSERT_GE(before, 0);
  driver.Flush();
  const long writes = WriteCalls() - before;
  const std::string frame = pty_.Output();
  EXPECT_EQ(std::count(frame.begin(), frame.end(), 'Y'), 6) << frame;  // the last row came
  EXPECT_LE(writes, 3) << "one write per cursor move is a frame drawn line by line";
}

TEST_F(NcursesDriver, ColourOrder) {
  EXPECT_EQ(TNcursesDriver::AnsiColor(0), 0);
  EXPECT_EQ(TNcursesDriver::AnsiColor(1), 4);   // blue
  EXPECT_EQ(TNcursesDriver::AnsiColor(3), 6);   // cyan
  EXPECT_EQ(TNcursesDriver::AnsiColor(4), 1);   // red
  EXPECT_EQ(TNcursesDriver::AnsiColor(6), 3);   // brown/yellow
  EXPECT_EQ(TNcursesDriver::AnsiColor(9), 12);  // light blue
  EXPECT_EQ(TNcursesDriver::AnsiColor(14), 11); // yellow
  EXPECT_EQ(TNcursesDriver::AnsiColor(15), 15);
}

TEST_F(NcursesDriver, BoldForBrightColoursOnEightColourTerminals) {
  setenv("TERM", "xterm", 1);
  TNcursesDriver driver(pty_.Slave(), pty_.Slave());
  pty_.Output();
  driver.Update(TextScreen(80, 25, 0, 0, "hell", 0x1F), {0, 0}, false, false);
  driver.Flush();
  const std::string out = pty_.Output();
  EXPECT_TRUE(Contains(out, "\x1B[1m") || Contains(out, ";1m") || Contains(out, "[1;")) << out;
  EXPECT_TRUE(Contains(out, "hell"));
}

TEST_F(NcursesDriver, DecodesInput) {
  TNcursesDriver driver(pty_.Slave(), pty_.Slave());
  pty_.Type("\x1B[1;3R\xC3\xA4\x1B[<0;5;3M");
  TEvent event;
  ASSERT_TRUE(driver.GetEvent(event, 1000));
  EXPECT_EQ(event.keyDown.keyCode, kbAltF3);
  ASSERT_TRUE(driver.GetEvent(event, 1000));
  EXPECT_EQ(event.keyDown.keyCode, 0x84);
  ASSERT_TRUE(driver.GetEvent(event, 1000));
  EXPECT_EQ(event.what, evMouseDown);
  EXPECT_EQ(event.mouse.where, (TPoint{4, 2}));

  pty_.Type("\x1B");  // a lone Esc comes after the delay, without more input
  ASSERT_TRUE(driver.GetEvent(event, 1000));
  EXPECT_EQ(event.keyDown.keyCode, kbEsc);
  EXPECT_FALSE(driver.GetEvent(event, 10));
}

// Keys typed ahead are waiting input until taken, bytes not read yet too;
// the program skips its frame then.
TEST_F(NcursesDriver, TellsWhenInputIsWaiting) {
  TNcursesDriver driver(pty_.Slave(), pty_.Slave());
  EXPECT_FALSE(driver.InputPending());
  pty_.Type("\x1B[6~\x1B[6~");
  pollfd arrived{pty_.Slave(), POLLIN, 0};
  ASSERT_EQ(poll(&arrived, 1, 1000), 1);  // through the line discipline
  EXPECT_TRUE(driver.InputPending());
  TEvent event;
  ASSERT_TRUE(driver.GetEvent(event, 1000));
  EXPECT_TRUE(driver.InputPending());  // the second, decoded already
  ASSERT_TRUE(driver.GetEvent(event, 0));
  EXPECT_EQ(event.keyDown.keyCode, kbPgDn);
  EXPECT_FALSE(driver.InputPending());
}

TEST_F(NcursesDriver, ResizeIsAnnounced) {
  TNcursesDriver driver(pty_.Slave(), pty_.Slave());
  pty_.SetSize(100, 30);
  raise(SIGWINCH);  // the pty is not our controlling terminal, so the kernel does not send it
  TEvent event;
  ASSERT_TRUE(driver.GetEvent(event, 1000));
  EXPECT_EQ(event.what, evCommand);
  EXPECT_EQ(event.message.command, cmScreenResized);
  EXPECT_EQ(driver.Size(), (TPoint{100, 30}));
}

TEST_F(NcursesDriver, SuspendGivesTheTerminalBackAndResumeTakesItAgain) {
  ASSERT_TRUE(pty_.Canonical());
  {
    TNcursesDriver driver(pty_.Slave(), pty_.Slave());
    EXPECT_FALSE(pty_.Canonical());
    pty_.Output();
    driver.Suspend();
    EXPECT_TRUE(pty_.Canonical());
    const std::string left = pty_.Output();
    EXPECT_TRUE(Contains(left, "\x1B[?1000l")) << left;  // mouse off
    EXPECT_TRUE(Contains(left, "\x1B[?1049l")) << left;  // normal screen

    pty_.Type("typed for the child\r");
    usleep(50 * 1000);
    driver.Resume();
    EXPECT_FALSE(pty_.Canonical());
    const std::string back = pty_.Output();
    EXPECT_TRUE(Contains(back, "\x1B[?1049h")) << back;
    EXPECT_TRUE(Contains(back, "\x1B[?1000h")) << back;
    TEvent event;
    EXPECT_FALSE(driver.GetEvent(event, 50));  // what was typed meanwhile is gone
  }
  EXPECT_TRUE(pty_.Canonical());
  EXPECT_TRUE(Contains(pty_.Output(), "\x1B[?1000l"));
}

TEST_F(NcursesDriver, TerminationSignalCallsTheHandlerAndExits) {
  EXPECT_EXIT(
      {
        TNcursesDriver driver(pty_.Slave(), pty_.Slave());
        driver.SetTerminationHandler([&](int received) {
          std::fprintf(stderr, "closing after signal %d, terminal %s\n", received,
                       pty_.Canonical() ? "restored" : "in program mode");
        });
        raise(SIGTERM);
        TEvent event;
        driver.GetEvent(event, 5000);
        std::fprintf(stderr, "still running\n");
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "closing after signal 15, terminal in program mode");
  EXPECT_TRUE(pty_.Canonical());
  EXPECT_TRUE(Contains(pty_.Output(), "\x1B[?1049l"));
}

TEST_F(NcursesDriver, FatalSignalRestoresTheTerminal) {
  EXPECT_EXIT(
      {
        TNcursesDriver driver(pty_.Slave(), pty_.Slave());
        std::raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_TRUE(pty_.Canonical());
  const std::string out = pty_.Output();
  EXPECT_TRUE(Contains(out, "\x1B[?1000l")) << out;
  EXPECT_TRUE(Contains(out, "\x1B[?1049l")) << out;
}

TEST_F(NcursesDriver, RefusesWhatIsNoTerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_THROW(TNcursesDriver(fds[0], fds[1]), std::runtime_error);
  close(fds[0]);
  close(fds[1]);
  setenv("TERM", "no-such-terminal-type", 1);
  EXPECT_THROW(TNcursesDriver(pty_.Slave(), pty_.Slave()), std::runtime_error);
}


// A termination signal ends the program also while a call waits that would
// wait for ever: here the open of a printer FIFO without a reader, and a
// delay; neither is started again, and the driver then ends the program.
TEST_F(NcursesDriver, TerminationSignalEndsACallThatWaits) {
  char dir[] = "/tmp/grdex-stop-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string fifo = std::string(dir) + "/lpt1";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        TNcursesDriver driver(pty_.Slave(), pty_.Slave());
        const pthread_t main = pthread_self();
        std::thread([main] {
          usleep(200 * 1000);
          pthread_kill(main, SIGTERM);
        }).detach();
        dos::TPrintJob job;
        const int rc = job.Open({false, fifo});
        const uint64_t before = dos::RealClock().MonotonicMs();
        dos::RealClock().Delay(5000);
        std::fprintf(stderr, "open gave %d, delay took %s\n", rc,
                     dos::RealClock().MonotonicMs() - before < 1000 ? "no time" : "its time");
        TEvent event;
        driver.GetEvent(event, 5000);
        std::fprintf(stderr, "still running\n");
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "open gave 21, delay took no time");
  unlink(fifo.c_str());
  rmdir(dir);
  EXPECT_TRUE(pty_.Canonical());
}

// A terminal that cannot place the cursor is refused before the screen is
// touched, and the terminal keeps its modes.
TEST_F(NcursesDriver, RefusesATerminalWithoutCursorAddressing) {
  setenv("TERM", "dumb", 1);
  try {
    TNcursesDriver driver(pty_.Slave(), pty_.Slave());
    ADD_FAILURE() << "a dumb terminal was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_TRUE(Contains(error.what(), "\"dumb\" cannot place the cursor")) << error.what();
  }
  EXPECT_TRUE(pty_.Canonical());
}

// Without a UTF-8 locale nothing beyond ASCII is sent: letters are
// transliterated one cell each, frames drawn in ASCII.
TEST_F(NcursesDriver, DrawsAsciiWithoutAUtf8Locale) {
  setenv("LC_ALL", "C", 1);
  {
    TNcursesDriver driver(pty_.Slave(), pty_.Slave());
    pty_.Output();
    TScreenBuffer screen = TextScreen(80, 25, 0, 3, "Schließen Ändern ╔═╗║☺", 0x07);
    driver.Update(screen, {0, 0}, false, false);
    driver.Flush();
    const std::string out = pty_.Output();
    EXPECT_TRUE(Contains(out, "Schliesen Andern +=+|o")) << out;
    for (char c : out) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << out;
  }
  setenv("LC_ALL", "C.UTF-8", 1);
}

}  // namespace
}  // namespace tv
