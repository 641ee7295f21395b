/*
 * Holds one process-wide stop request, set by a signal handler and consulted through RetryAfter
 * when a call fails.
 */
#include "dos/stoprequest.h"

#include <cerrno>
#include <csignal>

namespace dos {
namespace {

volatile sig_atomic_t stopRequested = 0;
volatile sig_atomic_t stopSignal = 0;

}  // namespace

void RequestStop(int signal) noexcept {
  // Stored before the flag, which is what makes StopSignal report it.
  stopSignal = signal;
  stopRequested = 1;
}

bool StopRequested() noexcept { return stopRequested != 0; }

int StopSignal() noexcept { return stopRequested ? stopSignal : 0; }

void ClearStopRequest() noexcept {
  stopRequested = 0;
  stopSignal = 0;
}

bool RetryAfter(int hostErrno) noexcept { return hostErrno == EINTR && !stopRequested; }

}  // namespace dos
