#include "dos/interpreter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "dos/childsignals.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/listing.h"

extern char** environ;

namespace dos {
namespace {

std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : std::string();
}

// Ignores SIGINT and SIGQUIT in this process while a child runs in the
// foreground, the way a shell does; the old handlers come back at the end.
class TIgnoreInterrupts {
 public:
  TIgnoreInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt_);
    sigaction(SIGQUIT, &ignore, &oldQuit_);
  }
  ~TIgnoreInterrupts() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGQUIT, &oldQuit_, nullptr);
  }
  TIgnoreInterrupts(const TIgnoreInterrupts&) = delete;
  TIgnoreInterrupts& operator=(const TIgnoreInterrupts&) = delete;

 private:
  struct sigaction oldInt_ {}, oldQuit_ {};
};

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
  size_t start = hostCommandLine.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  std::string line = hostCommandLine.substr(start);
  if (line.size() >= 2 && line[0] == '/' && (line[1] == 'C' || line[1] == 'c') &&
      (line.size() == 2 || line[2] == ' ')) {
    size_t text = line.find_first_not_of(' ', 2);
    return {"-c", text == std::string::npos ? std::string() : line.substr(text)};
  }
  return {"-c", line};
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
  SetDefaultChildSignals(attr);

  TIgnoreInterrupts ignore;
  pid_t child = -1;
  bool searchPath = program.find('/') == std::string::npos;
  int error = searchPath
                  ? posix_spawnp(&child, program.c_str(), nullptr, &attr, argv.data(), environ)
                  : posix_spawn(&child, program.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (error != 0) return StartCode(error);

  int status = 0;
  int waited = 0;
  while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  // Whatever the child did to the disk is seen at the next use of a path.
  ExpireListings();
  if (waited < 0) return dosOk;  // it ran; its end is not ours to judge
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
