// The real terminal: ncursesw writes the cells (as Unicode, 16 colours), our
// own key decoder reads the raw bytes from the terminal.
//
// Output is coalesced: Update() only copies the changed cells into curses'
// window, Flush() sends what changed to the terminal. Leaving (destructor,
// Suspend, a fatal signal) switches the mouse off, ends curses and restores
// the terminal's modes; a termination signal (SIGHUP, SIGTERM, SIGINT,
// SIGQUIT) calls the termination handler from normal context, restores the
// terminal and ends the process with exit code 128 + signal. While suspended
// for a child program, the child gets the signal first (dos/interpreter) and
// the end comes at Resume, without drawing the screen again.
#pragma once
#include <functional>
#include <memory>
#include <unistd.h>

#include "tv/driver/driver.h"

namespace tv {

class TNcursesDriver final : public TDriver {
 public:
  // Takes the terminal on inFd/outFd (both the same terminal). Throws
  // std::runtime_error when it cannot (no terminal, unknown TERM). Only one
  // driver may own a terminal at a time.
  explicit TNcursesDriver(int inFd = STDIN_FILENO, int outFd = STDOUT_FILENO);
  ~TNcursesDriver() override;
  TNcursesDriver(const TNcursesDriver&) = delete;
  TNcursesDriver& operator=(const TNcursesDriver&) = delete;

  // Whether standard input and output are terminals.
  static bool HaveTerminal();

  // Called with the signal number when a termination signal arrived, before
  // the terminal is restored and the process ends (the program closes its
  // open files there).
  void SetTerminationHandler(std::function<void(int signal)> handler);

  // ANSI colour number of a BIOS colour 0..15 (red and blue trade places).
  static int AnsiColor(int biosColor) {
    return (biosColor & 0x0A) | ((biosColor & 1) << 2) | ((biosColor & 4) >> 2);
  }

  TPoint Size() override;
  void Update(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible,
              bool blockCursor) override;
  void Flush() override;
  bool GetEvent(TEvent& event, int timeoutMs) override;
  bool InputPending() override;
  void Suspend() override;
  void Resume() override;
  dos::TClock& Clock() override;

 private:
  struct TImpl;  // keeps curses' macros out of every includer
  std::unique_ptr<TImpl> impl_;
};

}  // namespace tv
