// A clock for tests and benchmarks: time passes only when told to, so the
// program's waits cost nothing and every run sees the same date and time.
#pragma once
#include <cstdint>

#include "dos/clock.h"

namespace tv {

class TVirtualClock final : public dos::TClock {
 public:
  // Monday, 12 June 1995, 10:00:00.00 local time, unless set otherwise.
  static constexpr dos::TDateTime kDefaultStart{1995, 6, 12, 10, 0, 0, 0};

  explicit TVirtualClock(const dos::TDateTime& start = kDefaultStart) : start_(start) {}

  dos::TDateTime Now() override;
  uint64_t MonotonicMs() override { return elapsedMs_; }
  void Delay(unsigned ms) override { Advance(ms); }

  // Lets time pass.
  void Advance(uint64_t ms) { elapsedMs_ += ms; }
  // The date and time Now() gives from this moment on (monotonic time goes on).
  void SetNow(const dos::TDateTime& now);

 private:
  dos::TDateTime start_;
  uint64_t startMs_ = 0;   // monotonic time at which start_ held
  uint64_t elapsedMs_ = 0;
};

}  // namespace tv
