// A request to end the program, made by a termination signal (SIGTERM,
// SIGHUP, SIGINT). The signal interrupts whatever call waits; the layer's
// calls that wait (reads, writes, sleeps) then give up with an error instead
// of starting again, so the program reaches the point where it ends. A child
// program that runs meanwhile gets the same signal first. The request is
// process-wide because a signal handler makes it.
#pragma once
#include <cerrno>

namespace dos {

// Async-signal-safe: stores of sig_atomic_t only. signal is the one that
// asked (passed on to a child program).
void RequestStop(int signal) noexcept;
bool StopRequested() noexcept;
// The signal of the request; 0 without one.
int StopSignal() noexcept;
// For a new owner of the signals (a driver taking the terminal).
void ClearStopRequest() noexcept;

// Whether a call that failed with this errno is to be made again: EINTR,
// unless the program is to end.
bool RetryAfter(int hostErrno) noexcept;

// Makes a host call that fails with -1 and errno again for as long as
// RetryAfter says so. Its last result; errno as that call left it.
template <typename TCall>
auto RetryInterrupted(TCall&& call) {
  auto result = call();
  while (result == -1 && RetryAfter(errno)) result = call();
  return result;
}

}  // namespace dos
