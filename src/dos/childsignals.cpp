#include "dos/childsignals.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

// glibc 2.35 and later let the child take the terminal's foreground itself.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
#define GRDEX_SPAWN_TCSETPGRP 1
#endif

namespace dos {
namespace {

// Changes of the terminal's foreground and modes made while this program's
// group is not in the foreground: with SIGTTOU blocked they are made at once
// instead of stopping the program.
class TTtouBlocked {
 public:
  TTtouBlocked() {
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &saved_);
  }
  ~TTtouBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  TTtouBlocked(const TTtouBlocked&) = delete;
  TTtouBlocked& operator=(const TTtouBlocked&) = delete;

 private:
  sigset_t saved_{};
};

// Stops the program's own process group, as the terminal's Ctrl-Z stops a
// job, and returns when it is continued. The default action for the stop:
// a handler the terminal library may have installed would draw its screen
// again on the way back.
void StopOwnJob() {
  struct sigaction stop {}, saved {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &saved);
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &saved, nullptr);
}

}  // namespace

void SetDefaultChildSignals(posix_spawnattr_t& attr) {
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  short flags = 0;
  posix_spawnattr_getflags(&attr, &flags);
  posix_spawnattr_setflags(&attr, static_cast<short>(flags | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
}

TChildTerminal::TChildTerminal() {
  // Only the controlling terminal answers tcgetpgrp.
  const pid_t group = getpgrp();
  if (isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == group) {
    fd_ = STDIN_FILENO;
    ownGroup_ = group;
  }
}

TChildTerminal::~TChildTerminal() { TakeBack(); }

int TChildTerminal::Prepare(posix_spawnattr_t& attr, posix_spawn_file_actions_t& actions) {
  short flags = 0;
  posix_spawnattr_getflags(&attr, &flags);
  if (int error = posix_spawnattr_setpgroup(&attr, 0)) return error;
  if (int error = posix_spawnattr_setflags(&attr, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP)))
    return error;
#ifdef GRDEX_SPAWN_TCSETPGRP
  // The child sets its group as the foreground after it made the group and
  // before its program runs (with every signal blocked, so from the
  // background too).
  if (Owned()) return posix_spawn_file_actions_addtcsetpgrp_np(&actions, fd_);
#endif
  return 0;
}

void TChildTerminal::Started(pid_t child) {
  child_ = child;
  if (!Owned()) return;
#ifndef GRDEX_SPAWN_TCSETPGRP
  // Where the child cannot take it itself, as a shell gives it to a job.
  setpgid(child, child);
  tcsetpgrp(fd_, child);
#endif
  given_ = true;
}

void TChildTerminal::TakeBack() {
  if (!given_) return;
  given_ = false;
  TTtouBlocked blocked;
  // Fails only when the terminal is gone; then nobody has it.
  tcsetpgrp(fd_, ownGroup_);
}

void TChildTerminal::StopWithChild() {
  if (!Owned() || child_ <= 0) return;
  termios childModes {};
  const bool haveModes = tcgetattr(fd_, &childModes) == 0;
  TakeBack();
  StopOwnJob();
  // Going on: in the foreground again (the shell's "fg"); in the background
  // (its "bg"), the first change of the terminal below stops the program
  // until it is brought to the foreground.
  if (haveModes) tcsetattr(fd_, TCSADRAIN, &childModes);
  if (tcsetpgrp(fd_, child_) == 0) given_ = true;
  kill(-child_, SIGCONT);
}

}  // namespace dos
