// Child programs start with every signal at its default action and none
// blocked, whatever the program itself has set up for the terminal, and in a
// process group of their own, so a signal for the program can be passed to
// the child and everything it started. When the program has the terminal's
// foreground, the child's group gets it while the child runs: the terminal's
// Ctrl-C, Ctrl-\ and Ctrl-Z reach the child alone, as they reach a job of a
// shell, and the program takes the foreground back afterwards.
#pragma once
#include <spawn.h>
#include <sys/types.h>

namespace dos {

// Sets the spawn attributes for the signals; attr must be initialised.
void SetDefaultChildSignals(posix_spawnattr_t& attr);

// The terminal on standard input while one child program runs.
class TChildTerminal {
 public:
  // Looks whether the program's process group has the terminal's
  // foreground; when it has not (no terminal, run in the background), the
  // child gets a group of its own all the same, and no terminal.
  TChildTerminal();
  ~TChildTerminal();  // takes the foreground back
  TChildTerminal(const TChildTerminal&) = delete;
  TChildTerminal& operator=(const TChildTerminal&) = delete;

  bool Owned() const { return fd_ >= 0; }

  // Sets the attributes and actions of the spawn: a process group of its
  // own, and the terminal's foreground taken by the child itself before its
  // program starts (no keystroke can reach the wrong group). 0 or an errno.
  int Prepare(posix_spawnattr_t& attr, posix_spawn_file_actions_t& actions);
  // After the child was started with them.
  void Started(pid_t child);
  // Gives the foreground back to the program's group (no wait even when the
  // program is in the background now). Again later: nothing.
  void TakeBack();
  // The child was stopped (Ctrl-Z): the program stops with it, as the one
  // job its shell knows, and when that job goes on, the child gets the
  // terminal (in the modes it left it) again and goes on too. Where no shell
  // can continue the program, it does not stop and the child goes on at once.
  void StopWithChild();

 private:
  int fd_ = -1;
  pid_t ownGroup_ = 0;
  pid_t child_ = 0;
  bool given_ = false;
};

}  // namespace dos
