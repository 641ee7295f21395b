/*
 * Hands out one process-wide clock through a plain pointer, null standing for the host's clock,
 * which is built on first use and reads wall time and elapsed milliseconds from separate system
 * clocks.
 */
#include "dos/clock.h"

#include <cerrno>
#include <ctime>

#include "dos/find.h"
#include "dos/stoprequest.h"

namespace dos {
namespace {

class TRealClock final : public TClock {
 public:
  TDateTime Now() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    TDateTime result = LocalDateTime(now.tv_sec);
    result.hundredth = static_cast<int>(now.tv_nsec / 10000000);
    return result;
  }

  uint64_t MonotonicMs() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  }

  void Delay(unsigned ms) override {
    timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // A termination signal cuts the wait short, also one that came before.
    if (StopRequested()) return;
    // nanosleep writes the unslept remainder back into left, so a repeated call waits only for the
    // rest.
    RetryInterrupted([&] { return nanosleep(&left, &left); });
  }
};

TClock* installed = nullptr;

}  // namespace

TClock& RealClock() {
  static TRealClock clock;
  return clock;
}

TClock& Clock() { return installed ? *installed : RealClock(); }

TClock* InstallClock(TClock* clock) {
  // Never null, so a caller can hand the result back later to restore the earlier clock.
  TClock* previous = installed ? installed : &RealClock();
  installed = (clock == &RealClock()) ? nullptr : clock;
  return previous;
}

}  // namespace dos
