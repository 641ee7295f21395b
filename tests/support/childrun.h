// Running part of a test in a child process whose rights or limits differ
// from the test's own: prepare changes them in the child, body runs there.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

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

}  // namespace testsupport
