// Signals that concern the terminal while the program owns it.
//
// Fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) give the terminal
// back right in the handler, with async-signal-safe calls only, and then take
// their default action. Termination signals (SIGHUP, SIGTERM, SIGINT,
// SIGQUIT) and SIGWINCH are only recorded and wake the driver's poll() through
// a self-pipe; the driver acts on them in normal context. A termination signal
// also interrupts any call that waits (it is not restarted) and is passed on
// as a stop request of the DOS layer, whose calls then give up rather than
// wait again.
//
// Signal handlers can only reach process-wide state, so there is one set of
// it: at most one TTerminalSignals may exist at a time.
#pragma once
#include <termios.h>

#include <csignal>
#include <string_view>
#include <vector>

namespace tv {

class TTerminalSignals {
 public:
  TTerminalSignals();   // installs the handlers; throws std::logic_error for a second instance
  ~TTerminalSignals();  // puts the previous handlers back
  TTerminalSignals(const TTerminalSignals&) = delete;
  TTerminalSignals& operator=(const TTerminalSignals&) = delete;

  // What a fatal signal restores: the modes of ttyFd, and the bytes written
  // to outFd while the terminal is in program mode (mouse off, attributes,
  // cursor, alternate screen).
  void SetRestore(int ttyFd, const termios& modes, int outFd, std::string_view sequence);
  // Whether the terminal is in program mode (the bytes above are due).
  void SetProgramMode(bool on);

  // Read end of the self-pipe, for poll(); Drain() empties it.
  int WakeFd() const { return wakeRead_; }
  void Drain();

  // The termination signal received since the last call, or 0.
  int TakeTermination();
  // Whether the terminal changed its size since the last call.
  bool TakeResize();

 private:
  int wakeRead_ = -1;
  std::vector<char> altStack_;
  stack_t previousAltStack_{};
  bool haveAltStack_ = false;
};

}  // namespace tv
