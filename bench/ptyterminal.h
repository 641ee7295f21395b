// The terminal's side of a pseudo-terminal for the benchmarks that run the
// ncurses driver: counts the bytes the program writes, on its own thread so
// the program never blocks on a full pty buffer.
#pragma once
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace benchpty {

class TTerminalSide {
 public:
  explicit TTerminalSide(int master) : master_(master), reader_([this] { Read(); }) {}
  ~TTerminalSide() {
    stop_ = true;
    reader_.join();
  }
  TTerminalSide(const TTerminalSide&) = delete;
  TTerminalSide& operator=(const TTerminalSide&) = delete;

  // Bytes received once the terminal side has been quiet for a moment.
  uint64_t Settled() {
    uint64_t last;
    do {
      last = bytes_;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (bytes_ != last);
    return last;
  }

 private:
  void Read() {
    char buffer[65536];
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 20) <= 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) bytes_ += static_cast<uint64_t>(n);
    }
  }

  int master_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> bytes_{0};
  std::thread reader_;
};

// An 80 x 25 pseudo-terminal, both ends closed with the object.
class TPty {
 public:
  TPty() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
      std::perror("openpty");
      std::exit(1);
    }
  }
  ~TPty() {
    close(slave_);
    close(master_);
  }
  TPty(const TPty&) = delete;
  TPty& operator=(const TPty&) = delete;
  int Master() const { return master_; }
  int Slave() const { return slave_; }

 private:
  int master_ = -1, slave_ = -1;
};

}  // namespace benchpty
