#include "tv/driver/ncursesdriver.h"

#include <fcntl.h>
#include <langinfo.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "dos/cp437.h"
#include "tv/commands.h"
#include "tv/driver/asciiglyphs.h"
#include "tv/driver/keydecoder.h"
#include "tv/driver/terminalsignals.h"

// Last: curses defines macros with common names (timeout, clear, erase ...).
#include <curses.h>

namespace tv {
namespace {

// xterm mouse tracking: clicks (1000), drags (1002), SGR coordinates (1006).
constexpr std::string_view kMouseOn = "\x1B[?1000h\x1B[?1002h\x1B[?1006h";
constexpr std::string_view kMouseOff = "\x1B[?1006l\x1B[?1002l\x1B[?1000l";

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) bytes.remove_prefix(static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else return;
  }
}

int EscDelayFromEnvironment() {
  const char* text = std::getenv("ESCDELAY");
  if (!text || !*text) return TKeyDecoder::kDefaultEscDelayMs;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > 10000) return TKeyDecoder::kDefaultEscDelayMs;
  return static_cast<int>(value);
}

// Whether the terminal can move the cursor to any cell (terminfo "cup").
bool HasCursorAddressing() {
  const char* cup = tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
}

// A terminfo string without its padding marks ($<5>), or the fallback.
std::string Capability(const char* name, std::string_view fallback) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string(fallback);
  std::string out;
  for (const char* p = value; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close) { p = close; continue; }
    }
    out += *p;
  }
  return out;
}

// Modifiers held on the Linux console (TIOCLINUX, subcode 6), in our bits.
unsigned ConsoleModifiers(int fd) {
  char request = TIOCL_GETSHIFTSTATE;
  if (ioctl(fd, TIOCLINUX, &request) != 0) return 0;
  const auto held = static_cast<unsigned char>(request);
  unsigned mods = 0;
  if (held & (1u << KG_SHIFT)) mods |= kModShift;
  if (held & (1u << KG_CTRL)) mods |= kModCtrl;
  if (held & (1u << KG_ALT)) mods |= kModAlt;
  return mods;
}

bool ConsoleModifiersWork(int fd) {
  const char* term = std::getenv("TERM");
  if (!term || std::strncmp(term, "linux", 5) != 0) return false;
  char request = TIOCL_GETSHIFTSTATE;
  return ioctl(fd, TIOCLINUX, &request) == 0;
}

uint64_t NowMs() { return dos::RealClock().MonotonicMs(); }

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
#define GRDEX_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRDEX_LEAK_CHECKED 1
#endif
#endif
#ifdef GRDEX_LEAK_CHECKED
// ncurses keeps the screen it prepares before the first newterm() for the
// whole process and never frees it; not ours to fix, and reported as a leak
// at every exit of a sanitized build.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }
#endif

struct TNcursesDriver::TImpl {
  TImpl(int in, int out);
  ~TImpl();

  void Enter();
  void Leave();
  void CheckTermination();
  [[noreturn]] void Terminate(int received);
  void OnResize();
  bool ReadSize();
  void TickDecoder();
  void SetupColors();
  void SetupGlyphs();
  void StyleOf(uint8_t attr, attr_t& attrs, short& pair);
  short PairOf(int fg, int bg);

  int inFd, outFd;
  termios shellModes{};
  TTerminalSignals signals;  // before curses starts: curses leaves taken signals alone
  FILE* inFile = nullptr;
  FILE* outFile = nullptr;
  SCREEN* screen = nullptr;
  TKeyDecoder decoder;
  std::deque<TEvent> queued;
  std::function<void(int)> onTermination;

  std::array<wchar_t, 256> glyphs{};
  bool colors = false;
  int colorCount = 0;
  int nextPair = 1;
  bool pairZeroIsGrey = false;
  std::array<short, 256> pairOfColors{};   // ANSI fg * 16 + bg -> pair, -1 unallocated
  std::array<bool, 256> styleKnown{};      // per attribute byte
  std::array<attr_t, 256> styleAttrs{};
  std::array<short, 256> stylePairs{};

  TScreenBuffer shadow;   // the cells last copied into curses
  bool shadowValid = false;
  std::vector<cchar_t> run;
  TPoint size;
  TPoint cursor;
  bool cursorVisible = false, blockCursor = false;
  int cursorMode = -1;    // curs_set() in effect
  bool dirty = true;
  bool programMode = false;
  bool terminating = false;
  uint64_t lastTickMs = 0;
};

TNcursesDriver::TImpl::TImpl(int in, int out)
    : inFd(in), outFd(out), decoder(EscDelayFromEnvironment()) {
  if (!isatty(inFd) || !isatty(outFd) || tcgetattr(inFd, &shellModes) != 0)
    throw std::runtime_error("standard input and output must be a terminal");
  std::setlocale(LC_ALL, "");

  // Copies for curses' streams, not inherited by child programs.
  const int inCopy = fcntl(inFd, F_DUPFD_CLOEXEC, 0), outCopy = fcntl(outFd, F_DUPFD_CLOEXEC, 0);
  inFile = inCopy >= 0 ? fdopen(inCopy, "r") : nullptr;
  outFile = outCopy >= 0 ? fdopen(outCopy, "w") : nullptr;
  if (inFile) screen = outFile ? newterm(nullptr, outFile, inFile) : nullptr;
  if (!screen) {
    if (inFile) fclose(inFile); else if (inCopy >= 0) close(inCopy);
    if (outFile) fclose(outFile); else if (outCopy >= 0) close(outCopy);
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type \"") + (term ? term : "") + "\"");
  }
  set_term(screen);
  // Windows and dialogs are drawn at places: a terminal that cannot put the
  // cursor anywhere (dumb, a printing terminal) would show none of them.
  if (!HasCursorAddressing()) {
    endwin();
    tcsetattr(inFd, TCSANOW, &shellModes);
    delscreen(screen);
    fclose(inFile);
    fclose(outFile);
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("the terminal type \"") + (term ? term : "") +
                             "\" cannot place the cursor; a full-screen terminal is needed");
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // keys are decoded from the raw bytes
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);          // never postpone output because input waits
  scrollok(stdscr, FALSE);
  SetupColors();
  SetupGlyphs();
  if (ConsoleModifiersWork(inFd)) decoder.SetModifierProbe([fd = inFd] { return ConsoleModifiers(fd); });

  const std::string restore = std::string(kMouseOff) + Capability("sgr0", "\x1B[0m") +
                              Capability("cnorm", "\x1B[?25h") + Capability("rmcup", "");
  signals.SetRestore(inFd, shellModes, outFd, restore);
  size = {COLS, LINES};
  // Until curses has once left and re-entered program mode it counts the
  // screen as not yet started and sends its buffer after every cursor move:
  // the first frame would reach the terminal in dozens of small writes.
  // Leaving here, before anything is drawn, lets Enter() send each frame
  // in one write from the start.
  endwin();
  Enter();
}

TNcursesDriver::TImpl::~TImpl() {
  Leave();
  delscreen(screen);
  fclose(inFile);
  fclose(outFile);
}

void TNcursesDriver::TImpl::Enter() {
  // The first doupdate() after endwin() puts the terminal back into program mode.
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  WriteAll(outFd, kMouseOn);
  programMode = true;
  signals.SetProgramMode(true);
  cursorMode = -1;
  shadowValid = false;
  dirty = true;
  lastTickMs = NowMs();
}

void TNcursesDriver::TImpl::Leave() {
  if (!programMode) return;
  programMode = false;
  signals.SetProgramMode(false);
  WriteAll(outFd, kMouseOff);
  endwin();
  tcsetattr(inFd, TCSADRAIN, &shellModes);
}

void TNcursesDriver::TImpl::CheckTermination() {
  if (terminating) return;
  if (const int received = signals.TakeTermination()) Terminate(received);
}

void TNcursesDriver::TImpl::Terminate(int received) {
  terminating = true;
  if (onTermination) {
    try {
      onTermination(received);
    } catch (...) {
      // Ending anyway; the terminal must still be given back.
    }
  }
  // Ended while a child program had the terminal: its modes are put back
  // all the same, whatever the child left.
  if (programMode) Leave();
  else tcsetattr(inFd, TCSADRAIN, &shellModes);
  std::exit(128 + received);
}

bool TNcursesDriver::TImpl::ReadSize() {
  winsize ws{};
  if (ioctl(outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != LINES || ws.ws_col != COLS))
    resizeterm(ws.ws_row, ws.ws_col);
  const TPoint now{COLS, LINES};
  const bool changed = now != size;
  size = now;
  return changed;
}

void TNcursesDriver::TImpl::OnResize() {
  ReadSize();
  // The terminal may have rewrapped what it showed: everything is sent anew.
  clearok(curscr, TRUE);
  shadowValid = false;
  dirty = true;
  TEvent event;
  event.what = evCommand;
  event.message.command = cmScreenResized;
  queued.push_back(event);
}

void TNcursesDriver::TImpl::TickDecoder() {
  const uint64_t now = NowMs();
  decoder.Tick(static_cast<unsigned>(std::min<uint64_t>(now - lastTickMs, UINT_MAX)));
  lastTickMs = now;
}

void TNcursesDriver::TImpl::SetupColors() {
  pairOfColors.fill(-1);
  if (!has_colors() || start_color() != OK) return;
  colors = true;
  colorCount = COLORS >= 16 ? 16 : 8;
  // Pair 0 stays the terminal's own colours where every combination gets a
  // pair of its own (curses returns to pair 0 after each update, and that is
  // shortest then); with fewer pairs, pair 0 is light grey on black.
  pairZeroIsGrey = COLOR_PAIRS <= colorCount * colorCount;
  if (pairZeroIsGrey) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  else use_default_colors();
}

// Without a UTF-8 locale the terminal is not sent any character beyond
// ASCII: letters are transliterated and frames drawn in ASCII. With one,
// a glyph the locale cannot show one cell wide gets the same stand-in.
void TNcursesDriver::TImpl::SetupGlyphs() {
  const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  for (int byte = 0; byte < 256; ++byte) {
    const auto cp = static_cast<uint8_t>(byte);
    const auto wc = static_cast<wchar_t>(dos::Cp437ToUnicode(cp));
    const bool shown = (byte >= 0x20 && byte < 0x7F) || (utf8 && wcwidth(wc) == 1);
    glyphs[byte] = shown ? wc : static_cast<wchar_t>(AsciiGlyph(cp));
  }
}

short TNcursesDriver::TImpl::PairOf(int fg, int bg) {
  if (pairZeroIsGrey && fg == COLOR_WHITE && bg == COLOR_BLACK) return 0;
  short& pair = pairOfColors[fg * 16 + bg];
  if (pair < 0) {
    // Allocated on first use; when the terminal has too few, pair 0 stands in.
    if (nextPair >= std::min(COLOR_PAIRS, 32767) || init_pair(static_cast<short>(nextPair), fg, bg) != OK)
      return 0;
    pair = static_cast<short>(nextPair++);
  }
  return pair;
}

void TNcursesDriver::TImpl::StyleOf(uint8_t attr, attr_t& attrs, short& pair) {
  if (!styleKnown[attr]) {
    const int fg = attr & 0x0F, bg = attr >> 4;
    attr_t a = A_NORMAL;
    short p = 0;
    if (!colors) {
      if (fg & 8) a |= A_BOLD;
      if ((bg & 7) > (fg & 7)) a |= A_REVERSE;
    } else if (colorCount >= 16) {
      p = PairOf(AnsiColor(fg), AnsiColor(bg));
    } else {
      if (fg & 8) a |= A_BOLD;  // bright foreground on an 8-colour terminal
      p = PairOf(AnsiColor(fg & 7), AnsiColor(bg & 7));
    }
    styleAttrs[attr] = a;
    stylePairs[attr] = p;
    styleKnown[attr] = true;
  }
  attrs = styleAttrs[attr];
  pair = stylePairs[attr];
}

TNcursesDriver::TNcursesDriver(int inFd, int outFd) : impl_(std::make_unique<TImpl>(inFd, outFd)) {}

TNcursesDriver::~TNcursesDriver() = default;

bool TNcursesDriver::HaveTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

void TNcursesDriver::SetTerminationHandler(std::function<void(int signal)> handler) {
  impl_->onTermination = std::move(handler);
}

TPoint TNcursesDriver::Size() { return impl_->size; }

dos::TClock& TNcursesDriver::Clock() { return dos::RealClock(); }

void TNcursesDriver::Update(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible,
                            bool blockCursor) {
  TImpl& d = *impl_;
  d.CheckTermination();
  if (d.shadow.Width() != screen.Width() || d.shadow.Height() != screen.Height()) {
    d.shadow.Resize(screen.Width(), screen.Height());
    d.shadowValid = false;
  }
  const int width = std::min(screen.Width(), d.size.x);
  const int height = std::min(screen.Height(), d.size.y);
  d.run.resize(static_cast<size_t>(std::max(width, 0)));
  for (int y = 0; y < height; ++y) {
    const TScreenCell* row = screen.Row(y);
    TScreenCell* old = d.shadow.Row(y);
    for (int x = 0; x < width;) {
      if (d.shadowValid && row[x] == old[x]) {
        ++x;
        continue;
      }
      const int start = x;
      for (; x < width && !(d.shadowValid && row[x] == old[x]); ++x) {
        const wchar_t text[2] = {d.glyphs[row[x].ch], L'\0'};
        attr_t attrs;
        short pair;
        d.StyleOf(row[x].attr, attrs, pair);
        setcchar(&d.run[x - start], text, attrs, pair, nullptr);
        old[x] = row[x];
      }
      mvwadd_wchnstr(stdscr, y, start, d.run.data(), x - start);
      d.dirty = true;
    }
  }
  d.shadowValid = true;
  if (cursor != d.cursor || cursorVisible != d.cursorVisible || blockCursor != d.blockCursor) {
    d.cursor = cursor;
    d.cursorVisible = cursorVisible;
    d.blockCursor = blockCursor;
    d.dirty = true;
  }
}

void TNcursesDriver::Flush() {
  TImpl& d = *impl_;
  d.CheckTermination();
  if (!d.programMode || !d.dirty) return;
  const bool showCaret = d.cursorVisible && d.cursor.x >= 0 && d.cursor.y >= 0 &&
                         d.cursor.x < d.size.x && d.cursor.y < d.size.y;
  int mode = showCaret ? (d.blockCursor ? 2 : 1) : 0;
  if (showCaret) wmove(stdscr, d.cursor.y, d.cursor.x);
  leaveok(stdscr, showCaret ? FALSE : TRUE);
  if (mode != d.cursorMode) {
    if (curs_set(mode) == ERR && mode == 2) curs_set(mode = 1);
    d.cursorMode = mode;
  }
  wnoutrefresh(stdscr);
  doupdate();
  d.dirty = false;
}

bool TNcursesDriver::GetEvent(TEvent& event, int timeoutMs) {
  TImpl& d = *impl_;
  if (!d.programMode) return false;
  Flush();  // never wait with output held back
  const uint64_t deadline = NowMs() + static_cast<uint64_t>(std::max(timeoutMs, 0));
  for (bool looked = false;; looked = true) {
    d.CheckTermination();
    if (d.signals.TakeResize()) d.OnResize();
    if (!d.queued.empty()) {
      event = d.queued.front();
      d.queued.pop_front();
      return true;
    }
    d.TickDecoder();
    if (d.decoder.Next(event)) {
      if (event.what & evMouse) {
        event.mouse.where.x = std::min(event.mouse.where.x, std::max(d.size.x - 1, 0));
        event.mouse.where.y = std::min(event.mouse.where.y, std::max(d.size.y - 1, 0));
      }
      return true;
    }
    const uint64_t now = NowMs();
    int wait = -1;
    if (timeoutMs >= 0) {
      if (now >= deadline && looked) return false;  // a zero timeout still looks once
      wait = now >= deadline ? 0 : static_cast<int>(deadline - now);
    }
    const int pendingMs = d.decoder.MsUntilTimeout();
    if (pendingMs >= 0 && (wait < 0 || pendingMs < wait)) wait = pendingMs;

    pollfd fds[2] = {{d.inFd, POLLIN, 0}, {d.signals.WakeFd(), POLLIN, 0}};
    const int ready = poll(fds, 2, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("cannot wait for the terminal: ") + std::strerror(errno));
    }
    if (fds[1].revents & POLLIN) d.signals.Drain();
    if (fds[0].revents & POLLIN) {
      char buffer[4096];
      const ssize_t n = read(d.inFd, buffer, sizeof buffer);
      if (n > 0) {
        d.TickDecoder();
        d.decoder.Feed(std::string_view(buffer, static_cast<size_t>(n)));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        d.Terminate(SIGHUP);  // the terminal is gone
      }
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      d.Terminate(SIGHUP);
    }
  }
}

bool TNcursesDriver::InputPending() {
  TImpl& d = *impl_;
  if (!d.programMode) return false;
  if (!d.queued.empty() || d.decoder.HasEvent()) return true;
  pollfd fd{d.inFd, POLLIN, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN);
}

void TNcursesDriver::Suspend() { impl_->Leave(); }

void TNcursesDriver::Resume() {
  TImpl& d = *impl_;
  if (d.programMode) return;
  // A termination signal while the child ran ends the program here, without
  // drawing the screen once more.
  d.CheckTermination();
  d.Enter();
  tcflush(d.inFd, TCIFLUSH);  // keys typed for the other program are not ours
  d.decoder.Reset();
  d.queued.clear();
  if (d.ReadSize() || d.signals.TakeResize()) d.OnResize();
}

}  // namespace tv
