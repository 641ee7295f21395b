#include "support/namerace.h"

#include <unistd.h>

#include <utility>

namespace testsupport {

TNameRacer::TNameRacer(std::string name, std::string target)
    : name_(std::move(name)), target_(std::move(target)) {
  thread_ = std::thread([this] { Flip(); });
  while (rounds_.load() == 0) std::this_thread::yield();
}

TNameRacer::~TNameRacer() {
  stop_.store(true);
  thread_.join();
  ::unlink(name_.c_str());
}

namespace {

// Each state stands for a while of its own length, up to about 10 µs, so a
// writer's look and open fall on every pair of states over many runs rather
// than keep in step with the flips.
class TJitter {
 public:
  void Pause() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    const auto until = std::chrono::steady_clock::now() + std::chrono::nanoseconds(state_ % 10000);
    while (std::chrono::steady_clock::now() < until) {
    }
  }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15u;
};

}  // namespace

void TNameRacer::Flip() {
  TJitter jitter;
  while (!stop_.load()) {
    // Whatever stands there goes first: a link of the last step, or a file
    // the writer made while the name was free.
    ::unlink(name_.c_str());
    jitter.Pause();
    (void)::link(target_.c_str(), name_.c_str());
    jitter.Pause();
    ::unlink(name_.c_str());
    jitter.Pause();
    (void)::symlink(target_.c_str(), name_.c_str());
    jitter.Pause();
    rounds_.fetch_add(1);
  }
}

TRaceResult RaceWriter(const std::string& name, const std::string& target, int runs,
                       std::chrono::seconds cap, const std::function<void()>& write,
                       const std::function<bool()>& intact) {
  TRaceResult result;
  const auto end = std::chrono::steady_clock::now() + cap;
  TNameRacer racer(name, target);
  uint64_t pick = 0x2545F4914F6CDD1Du;
  while (result.runs < runs && std::chrono::steady_clock::now() < end) {
    ++result.runs;
    // A sleep of its own length before each run: the racer gets a processor
    // even where both share one, and the run starts at any point of a round.
    pick = pick * 6364136223846793005u + 1442695040888963407u;
    std::this_thread::sleep_for(std::chrono::microseconds(20 + (pick >> 33) % 100));
    write();
    if (!intact()) {
      result.firstHit = result.runs;
      break;
    }
  }
  result.rounds = racer.Rounds();
  return result;
}

}  // namespace testsupport
