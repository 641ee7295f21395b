#include "dos/interpreter.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "dos/childsignals.h"
#include "dos/clock.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/listing.h"
#include "dos/stoprequest.h"
#include "dos/textrules.h"

extern char** environ;

namespace dos {
namespace {

std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : std::string();
}

// How long a child program may take to end once the program is asked to end.
constexpr uint64_t kChildGraceMs = 1000;
// The longest wait without a look at a stop request or a stopped child.
constexpr int kWaitSliceMs = 200;

// A descriptor that becomes readable when the child ends (Linux 5.3 and up);
// without one, the waits below are slices of time.
class TChildExit {
 public:
  explicit TChildExit(pid_t child) : fd_(static_cast<int>(syscall(SYS_pidfd_open, child, 0))) {}
  ~TChildExit() {
    if (fd_ >= 0) close(fd_);
  }
  TChildExit(const TChildExit&) = delete;
  TChildExit& operator=(const TChildExit&) = delete;

  // Until the child ends, a signal arrives or ms pass.
  void Wait(int ms) const {
    pollfd fd{fd_, POLLIN, 0};
    poll(&fd, fd_ >= 0 ? 1 : 0, ms);
  }

 private:
  int fd_;
};

// Passes the stop request's signal on to the child's process group (a
// stopped child is woken for it) and gives the child a second to end. True
// when it ended (status then holds how); a child that is still going then is
// left to itself.
bool EndChild(pid_t child, const TChildExit& childExit, int& status) {
  const int signal = StopSignal() != 0 ? StopSignal() : SIGTERM;
  kill(-child, signal);
  kill(-child, SIGCONT);
  const uint64_t deadline = RealClock().MonotonicMs() + kChildGraceMs;
  while (true) {
    const pid_t waited = waitpid(child, &status, WNOHANG);
    if (waited == child) return true;
    if (waited < 0 && errno != EINTR) return false;
    const uint64_t now = RealClock().MonotonicMs();
    if (now >= deadline) return false;
    childExit.Wait(static_cast<int>(std::min<uint64_t>(deadline - now, kWaitSliceMs)));
  }
}

// Waits until the child ends. A stop request ends the wait early (see
// EndChild); a child stopped at the terminal stops the program with it.
// True when the child ended and status holds how.
bool WaitForChild(pid_t child, TChildTerminal& terminal, int& status) {
  const TChildExit childExit(child);
  const int flags = WNOHANG | (terminal.Owned() ? WUNTRACED : 0);
  while (true) {
    if (StopRequested()) return EndChild(child, childExit, status);
    const pid_t waited = waitpid(child, &status, flags);
    if (waited == child) {
      if (!WIFSTOPPED(status)) return true;
      terminal.StopWithChild();
      continue;
    }
    if (waited < 0 && errno != EINTR) return false;
    // A termination signal ends this wait at once; a stop of the child is
    // seen within a slice.
    childExit.Wait(kWaitSliceMs);
  }
}

int StartCode(int spawnError) {
  switch (spawnError) {
    case ENOENT: return dosFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return dosPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY: return dosAccessDenied;
    case ENOMEM:
    case EAGAIN: return dosNotEnoughMemory;
    default: return DosErrorFromErrno(spawnError);
  }
}

}  // namespace

std::string InterpreterPath() {
  if (std::string comspec = NonEmptyEnv("COMSPEC"); !comspec.empty()) return comspec;
  if (std::string shell = NonEmptyEnv("SHELL"); !shell.empty()) return shell;
  return "/bin/sh";
}

std::vector<std::string> InterpreterArguments(const std::string& hostCommandLine) {
  const std::string_view line = WithoutLeadingBlanks(hostCommandLine);
  if (line.empty()) return {};
  if (line.size() >= 2 && line[0] == '/' && UpperAsciiChar(line[1]) == 'C' &&
      (line.size() == 2 || line[2] == ' '))
    return {"-c", std::string(WithoutLeadingBlanks(line.substr(2)))};
  return {"-c", std::string(line)};
}

int RunInterpreterHost(const std::string& hostCommandLine, int* exitStatus) {
  if (exitStatus) *exitStatus = -1;
  std::string program = InterpreterPath();
  std::vector<std::string> args = InterpreterArguments(hostCommandLine);
  std::vector<char*> argv;
  argv.push_back(program.data());
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return dosNotEnoughMemory;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    posix_spawnattr_destroy(&attr);
    return dosNotEnoughMemory;
  }
  SetDefaultChildSignals(attr);
  TChildTerminal terminal;
  int error = terminal.Prepare(attr, actions);
  pid_t child = -1;
  if (error == 0) {
    const bool searchPath = program.find('/') == std::string::npos;
    error = searchPath ? posix_spawnp(&child, program.c_str(), &actions, &attr, argv.data(), environ)
                       : posix_spawn(&child, program.c_str(), &actions, &attr, argv.data(), environ);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (error != 0) return StartCode(error);
  terminal.Started(child);

  int status = 0;
  const bool ended = WaitForChild(child, terminal, status);
  terminal.TakeBack();
  // Whatever the child did to the disk is seen at the next use of a path.
  ExpireListings();
  if (!ended) return dosOk;  // it ran; its end is not ours to judge
  if (exitStatus)
    *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return dosOk;
}

int RunInterpreter(const std::string& commandLine, int* exitStatus) {
  return RunInterpreterHost(HostTextFromCp437(commandLine), exitStatus);
}

std::string ShellQuote(const std::string& hostPath) {
  std::string quoted = "'";
  for (char c : hostPath) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  quoted += '\'';
  return quoted;
}

void WriteConsoleText(const std::string& text) {
  std::string host = HostTextFromCp437(text);
  std::fwrite(host.data(), 1, host.size(), stdout);
  std::fflush(stdout);
}

}  // namespace dos
