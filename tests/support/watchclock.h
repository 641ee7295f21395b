// A clock for UI tests: passes on the terminal's virtual clock and notes the
// screen (as flushed) at every wait of the program, so a test sees exactly
// what a notice showed while it was up.
#pragma once
#include <string>
#include <vector>

#include "dos/clock.h"
#include "tv/driver/virtualdriver.h"

class TWatchingClock final : public dos::TClock {
 public:
  explicit TWatchingClock(tv::TVirtualDriver& term) : term_(term) {}
  dos::TDateTime Now() override { return term_.Clock().Now(); }
  uint64_t MonotonicMs() override { return term_.Clock().MonotonicMs(); }
  void Delay(unsigned ms) override {
    screens.push_back(term_.Dump());
    delays.push_back(ms);
    term_.Clock().Delay(ms);
  }
  std::vector<std::string> screens;
  std::vector<unsigned> delays;

 private:
  tv::TVirtualDriver& term_;
};
