#include "tv/driver/terminalsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "dos/stoprequest.h"

namespace tv {
namespace {

constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::array<int, 4> kTerminationSignals = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};
constexpr size_t kHandled = kFatalSignals.size() + kTerminationSignals.size() + 1;

// Everything the handlers touch. Plain data, written before the handlers can
// run or as single sig_atomic_t stores.
struct TSignalState {
  volatile sig_atomic_t installed = 0;
  volatile sig_atomic_t termination = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t programMode = 0;
  volatile sig_atomic_t haveModes = 0;
  int wakeWrite = -1;
  int ttyFd = -1;
  int outFd = -1;
  termios modes{};
  char restore[512] = {};
  size_t restoreLength = 0;
  std::array<int, kHandled> signals{};
  std::array<struct sigaction, kHandled> previous{};
};

TSignalState state;

void Wake() {
  if (state.wakeWrite < 0) return;
  const char byte = 1;
  [[maybe_unused]] ssize_t ignored = write(state.wakeWrite, &byte, 1);  // a full pipe wakes already
}

void OnTermination(int sig) {
  const int saved = errno;
  state.termination = sig;
  dos::RequestStop(sig);
  Wake();
  errno = saved;
}

void OnResize(int) {
  const int saved = errno;
  state.resized = 1;
  Wake();
  errno = saved;
}

void OnFatal(int sig) {
  if (state.programMode && state.outFd >= 0) {
    size_t done = 0;
    while (done < state.restoreLength) {
      const ssize_t n = write(state.outFd, state.restore + done, state.restoreLength - done);
      if (n > 0) done += static_cast<size_t>(n);
      else if (n < 0 && errno == EINTR) continue;
      else break;
    }
  }
  if (state.haveModes) tcsetattr(state.ttyFd, TCSANOW, &state.modes);
  state.programMode = 0;
  // The default action follows once the handler returns (the signal is
  // blocked until then).
  std::signal(sig, SIG_DFL);
  raise(sig);
}

void Install(size_t slot, int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  state.signals[slot] = sig;
  sigaction(sig, &action, &state.previous[slot]);
}

}  // namespace

TTerminalSignals::TTerminalSignals() {
  if (state.installed) throw std::logic_error("terminal signals are already taken by another driver");
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
  wakeRead_ = fds[0];
  state.wakeWrite = fds[1];
  state.termination = 0;
  state.resized = 0;
  state.programMode = 0;
  state.haveModes = 0;
  dos::ClearStopRequest();

  // A stack of its own, so that a stack overflow still restores the terminal.
  altStack_.resize(std::max<size_t>(64 * 1024, static_cast<size_t>(MINSIGSTKSZ)));
  stack_t stack{};
  stack.ss_sp = altStack_.data();
  stack.ss_size = altStack_.size();
  haveAltStack_ = sigaltstack(&stack, &previousAltStack_) == 0;

  size_t slot = 0;
  for (int sig : kFatalSignals) Install(slot++, sig, OnFatal, SA_ONSTACK);
  // Without SA_RESTART: a call that waits (an open, a read, a sleep) returns
  // at the signal, and the DOS layer does not start it again, so the program
  // comes back to the driver, which ends it.
  for (int sig : kTerminationSignals) Install(slot++, sig, OnTermination, 0);
  Install(slot++, SIGWINCH, OnResize, SA_RESTART);
  state.installed = 1;
}

TTerminalSignals::~TTerminalSignals() {
  for (size_t slot = 0; slot < kHandled; ++slot) sigaction(state.signals[slot], &state.previous[slot], nullptr);
  if (haveAltStack_) sigaltstack(&previousAltStack_, nullptr);
  state.programMode = 0;
  state.haveModes = 0;
  close(state.wakeWrite);
  close(wakeRead_);
  state.wakeWrite = -1;
  state.installed = 0;
}

void TTerminalSignals::SetRestore(int ttyFd, const termios& modes, int outFd, std::string_view sequence) {
  state.programMode = 0;
  state.ttyFd = ttyFd;
  state.modes = modes;
  state.haveModes = 1;
  state.outFd = outFd;
  state.restoreLength = std::min(sequence.size(), sizeof state.restore);
  std::memcpy(state.restore, sequence.data(), state.restoreLength);
}

void TTerminalSignals::SetProgramMode(bool on) { state.programMode = on ? 1 : 0; }

void TTerminalSignals::Drain() {
  char buffer[64];
  while (read(wakeRead_, buffer, sizeof buffer) > 0) {
  }
}

int TTerminalSignals::TakeTermination() {
  const int received = state.termination;
  if (received) state.termination = 0;
  return received;
}

bool TTerminalSignals::TakeResize() {
  const bool resized = state.resized != 0;
  if (resized) state.resized = 0;
  return resized;
}

}  // namespace tv
