// Date, time and waits. Program code reads the time and waits only through the
// installed clock, so the virtual terminal driver can replace it and tests and
// benchmarks never sleep for real.
#pragma once
#include <cstdint>

namespace dos {

struct TDateTime {
  int year = 1980, month = 1, day = 1;  // local date
  int hour = 0, minute = 0, second = 0, hundredth = 0;
};

class TClock {
 public:
  virtual ~TClock() = default;
  virtual TDateTime Now() = 0;         // local date and time
  virtual uint64_t MonotonicMs() = 0;  // for throttling and timeouts
  virtual void Delay(unsigned ms) = 0; // a fixed wait
};

// The clock in use: the real one unless another was installed. Installing
// returns the previous one; the caller keeps ownership of what it installs.
TClock& Clock();
TClock* InstallClock(TClock* clock);

// The host's clock: local time, real sleeps.
TClock& RealClock();

}  // namespace dos
