// The program's memory with a large catalogue open: the built program on an
// 80 x 25 pseudo-terminal opens (F3) a catalogue of 65,535 records, 10,000 of
// them live and spread over the file, so the loader walks all of them and
// lists 10,000; the peak resident set (VmHWM) is read once the loader's
// closing message stands, against the goal.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "benchfloor.h"
#include "benchtable.h"

using namespace benchtable;

namespace {

constexpr int kRecords = 65535;
constexpr int kLive = 10000;
constexpr double kGoalMb = 8.0;

bool IsLiveRecord(int n) {
  return static_cast<int64_t>(n) * kLive / kRecords != static_cast<int64_t>(n - 1) * kLive / kRecords;
}

// The program's side: its output gathered, keys written to it.
class TProgramRun {
 public:
  TProgramRun(const std::string& dir) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      setenv("GRDEX_DRIVES", ("C=" + dir).c_str(), 1);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      execl(GRDEX_BINARY, GRDEX_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~TProgramRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  TProgramRun(const TProgramRun&) = delete;
  TProgramRun& operator=(const TProgramRun&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  void Send(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::perror("write");
  }

  // Reads the output until text has appeared in what came after the last
  // call, and then until it has been quiet for a moment; false on timeout.
  bool WaitFor(const std::string& text, int timeoutMs = 20000) {
    std::string seen;
    const auto start = std::chrono::steady_clock::now();
    bool found = false;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(timeoutMs)) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, found ? 200 : 50) <= 0) {
        if (found) return true;
        continue;
      }
      char buffer[65536];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      seen.append(buffer, static_cast<size_t>(n));
      found = found || seen.find(text) != std::string::npos;
    }
    return false;
  }

  bool Ended(int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
      WaitFor("\x01", 10);  // keeps the terminal side read
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
      }
    }
    return false;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

// A figure of /proc/<pid>/status in kB ("VmHWM", "VmRSS"), or -1.
long StatusKb(pid_t pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key + ":", 0) == 0) return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
  return -1;
}

}  // namespace

int main() {
  TScratchDrive drive("grdex-bench-memory");
  if (!drive.Ready()) return 1;
  const bool made = WriteCatalogue("C:\\GROSS.DBF", kRecords, [](TDbfTable& table, int n) {
    DbfSetField(table, CatalogField::Name, ScatteredName(n));
    DbfSetField(table, CatalogField::Dir, "\\BILDER\\URLAUB\\1992");
    DbfSetField(table, CatalogField::Volume, "URLAUB92001");
    DbfSetField(table, CatalogField::Size, std::to_string(1000 + n));
    DbfSetField(table, CatalogField::Type, "GIF89a");
    if (!IsLiveRecord(n)) DbfDelete(table);
  });
  if (!made) {
    std::fputs("cannot write the catalogue\n", stderr);
    return 1;
  }
  TProgramRun run(drive.Host(""));
  if (!run.Started() || !run.WaitFor("Keine Datenbank")) {
    std::fputs("the program did not start\n", stderr);
    return 1;
  }
  const long startKb = StatusKb(run.Pid(), "VmHWM");
  run.Send("\x1bOR");  // F3
  if (!run.WaitFor("Datei laden")) return std::fputs("no file dialog\n", stderr), 1;
  run.Send("C:\\GROSS.DBF\r");
  if (!run.WaitFor("Die Datei")) return std::fputs("the catalogue was not loaded\n", stderr), 1;
  const long peakKb = StatusKb(run.Pid(), "VmHWM");
  const long rssKb = StatusKb(run.Pid(), "VmRSS");
  run.Send("\r");  // the loader's message
  if (!run.WaitFor(std::to_string(kLive))) return std::fputs("no entry count\n", stderr), 1;
  run.Send("\x1bx");  // Alt-X
  const bool ended = run.Ended(5000);

  const double peakMb = peakKb / 1024.0;
  std::printf("catalogue of %d records open, %d listed, on an 80 x 25 pseudo-terminal\n", kRecords, kLive);
  std::printf("  peak resident set at start %8.2f MB\n", startKb / 1024.0);
  std::printf("  resident set, catalogue open %6.2f MB\n", rssKb / 1024.0);
  std::printf("  peak resident set %.2f MB (goal %.2f, load %s)%s\n", peakMb, kGoalMb,
              benchfloor::LoadAverage().c_str(), peakMb > kGoalMb ? "  OVER" : "");
  if (!ended) {
    std::fputs("the program did not end\n", stderr);
    return 1;
  }
  return 0;
}
