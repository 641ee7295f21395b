#include "dos/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "dos/childsignals.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/stoprequest.h"
#include "dos/textrules.h"

extern char** environ;

namespace dos {
namespace {

constexpr const char* kDefaultCommand = "lp";

}  // namespace

TPrinterTarget ParsePrinterSetting(const char* value) {
  TPrinterTarget target;
  std::string text = value ? value : "";
  if (text.empty()) {
    target.pipe = true;
    target.target = kDefaultCommand;
  } else if (text[0] == '|') {
    target.pipe = true;
    const std::string_view command = WithoutLeadingBlanks(std::string_view(text).substr(1));
    target.target = command.empty() ? kDefaultCommand : std::string(command);
  } else {
    target.target = text;
  }
  return target;
}

TPrinterTarget PrinterFromEnvironment() { return ParsePrinterSetting(std::getenv("GRDEX_PRINTER")); }

TPrintJob::~TPrintJob() { Close(); }

int TPrintJob::Open() { return Open(PrinterFromEnvironment()); }

int TPrintJob::Open(const TPrinterTarget& target) {
  Close();
  error_ = 0;
  pipe_ = target.pipe;
  if (!pipe_) {
    // Jobs sent to a file follow one another, as on paper.
    // A device or FIFO may keep the open waiting: a termination signal ends it.
    if (StopRequested()) return dosDriveNotReady;
    const int fd = RetryInterrupted(
        [&] { return open(target.target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0666); });
    if (fd < 0) return errno == EINTR ? dosDriveNotReady : DosErrorFromErrno(errno, errno == ENOENT);
    fd_ = fd;
    return dosOk;
  }
  // A socket rather than a pipe, so a command that dies early makes a write
  // fail with EPIPE instead of raising SIGPIPE in the program.
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return DosErrorFromErrno(errno);
  shutdown(ends[0], SHUT_RD);
  shutdown(ends[1], SHUT_WR);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  // The spooler's chatter ("request id is ...") must not scribble on the screen.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  SetDefaultChildSignals(attr);
  std::string shell = "/bin/sh", dashC = "-c", command = target.target;
  char* argv[] = {shell.data(), dashC.data(), command.data(), nullptr};
  pid_t child = -1;
  int error = posix_spawn(&child, shell.c_str(), &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(ends[1]);
  if (error != 0) {
    close(ends[0]);
    return DosErrorFromErrno(error);
  }
  fd_ = ends[0];
  child_ = child;
  return dosOk;
}

int TPrintJob::WriteAll(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = RetryInterrupted([&] {
      return pipe_ ? send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                   : write(fd_, bytes.data() + done, bytes.size() - done);
    });
    if (n <= 0) return dosDiskWriteError;
    done += static_cast<size_t>(n);
  }
  return dosOk;
}

int TPrintJob::WriteLine(const std::string& line) {
  if (fd_ < 0) return dosInvalidHandle;
  if (error_) return error_;
  // Raw CP437 for a device; UTF-8 Unix text for a spooler.
  error_ = pipe_ ? WriteAll(HostTextFromCp437(line) + "\n") : WriteAll(line + "\r\n");
  return error_;
}

int TPrintJob::Close() {
  if (fd_ < 0) return dosOk;
  int result = error_;
  if (close(fd_) != 0 && errno != EINTR && !result) result = dosDiskWriteError;
  fd_ = -1;
  if (child_ > 0) {
    int status = 0;
    pid_t done;
    while ((done = waitpid(child_, &status, 0)) < 0 && errno == EINTR) {
    }
    if (!result && (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
      result = dosDiskWriteError;
    child_ = -1;
  }
  error_ = 0;
  return result;
}

}  // namespace dos
