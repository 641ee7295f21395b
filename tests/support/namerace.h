// A name that keeps changing under a writer: absent, a hard link to a file
// the writer must leave alone, absent again, a symbolic link to that file,
// and so on, in a thread of its own. A writer that looks at the name and
// then opens it finds something else under it in many runs.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

class TNameRacer {
 public:
  // Flips the host path name between nothing and links to the host path
  // target until the object ends; returns once the first flip is made.
  TNameRacer(std::string name, std::string target);
  // Stops, and removes whatever stands under the name then.
  ~TNameRacer();
  TNameRacer(const TNameRacer&) = delete;
  TNameRacer& operator=(const TNameRacer&) = delete;

  // Rounds of the four steps made so far.
  uint64_t Rounds() const { return rounds_.load(); }

 private:
  void Flip();

  std::string name_, target_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> rounds_{0};
  std::thread thread_;
};

// What RaceWriter saw.
struct TRaceResult {
  int runs = 0;        // runs made
  int firstHit = 0;    // the first run after which the file was not intact (0: none)
  uint64_t rounds = 0; // the racer's rounds meanwhile
};

// Runs write up to runs times, but no longer than cap in all, while a racer
// flips name between nothing and links to target; after each run intact
// says whether the file the writer must leave alone is as before. Stops at
// the first run that hit it.
TRaceResult RaceWriter(const std::string& name, const std::string& target, int runs,
                       std::chrono::seconds cap, const std::function<void()>& write,
                       const std::function<bool()>& intact);

}  // namespace testsupport
