// Running part of a test in a child process: one whose rights or limits
// differ from the test's own, or one killed in the middle of its work.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace testsupport {

// The child's exit status when prepare failed.
inline constexpr int kChildNotPrepared = 90;

// The child's exit status: 0 when body passed, 1 when one of its checks
// failed, kChildNotPrepared when prepare returned false, 128 + the signal
// when it was killed.
inline int RunInChild(const std::function<bool()>& prepare, const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!prepare()) _exit(kChildNotPrepared);
    body();
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A child process killed in the middle of its work: body runs in the child
// and calls ready() when the work to be killed begins; the child is killed
// with SIGKILL delay after that (never when delay is negative).
struct TKilledChild {
  bool began = false;                          // ready() was called
  std::chrono::steady_clock::duration took{};  // from ready() to the child's end
  bool finished = false;                       // it ended by itself, with 0
  int status = 0;                              // its wait status
};

inline TKilledChild RunChildKilledAfter(const std::function<void(const std::function<void()>& ready)>& body,
                                        std::chrono::steady_clock::duration delay) {
  TKilledChild child;
  int ready[2];
  if (pipe(ready) != 0) return child;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {  // no child: nothing to kill (kill(-1) would reach every process)
    close(ready[0]);
    close(ready[1]);
    return child;
  }
  if (pid == 0) {
    close(ready[0]);
    body([&] {
      if (write(ready[1], "g", 1) != 1) _exit(5);
    });
    _exit(0);
  }
  close(ready[1]);
  char go = 0;
  child.began = read(ready[0], &go, 1) == 1;
  close(ready[0]);
  const auto start = std::chrono::steady_clock::now();
  if (child.began && delay >= std::chrono::steady_clock::duration::zero()) {
    std::this_thread::sleep_until(start + delay);
    kill(pid, SIGKILL);
  }
  waitpid(pid, &child.status, 0);
  child.took = std::chrono::steady_clock::now() - start;
  child.finished = WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0;
  return child;
}

}  // namespace testsupport
