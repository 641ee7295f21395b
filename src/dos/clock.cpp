#include "dos/clock.h"

#include <cerrno>
#include <ctime>

namespace dos {
namespace {

class TRealClock final : public TClock {
 public:
  TDateTime Now() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    TDateTime result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // leap second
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
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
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
  TClock* previous = installed ? installed : &RealClock();
  installed = (clock == &RealClock()) ? nullptr : clock;
  return previous;
}

}  // namespace dos
