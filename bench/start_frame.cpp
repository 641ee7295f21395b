// Start to the first frame: the program started as a whole process on an
// 80 x 25 pseudo-terminal, timed from the start until the terminal has
// received the whole first screen (its status line, whose last key is
// drawn last) and then 50 ms without further output; `dialog --msgbox`
// started and timed the same way (its box, whose lower right corner is
// drawn last), in turns, medians of kRuns runs each, and the number of
// writes the program makes before its first frame is complete.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/menutree.h"
#include "benchfloor.h"
#include "benchtable.h"
#include "benchtree.h"
#include "ptyterminal.h"

namespace {

constexpr int kRuns = 11;
constexpr double kGoal = 1.0;
constexpr int kQuietMs = 50;
constexpr int kGiveUpMs = 5000;

using TClock = std::chrono::steady_clock;

// What the terminal received once the screen was complete.
struct TStart {
  double ms = -1;  // from the start to the last byte of the first screen; -1: never shown
  long chunks = 0; // reads of the terminal side until then
};

// Runs argv on a new pseudo-terminal in dir and times it until marker has
// arrived and kQuietMs passed without output; then the program is killed.
TStart TimeStart(const std::vector<std::string>& argv, const std::string& dir, const std::string& marker) {
  benchpty::TPty pty;
  const TClock::time_point start = TClock::now();
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    ioctl(pty.Slave(), TIOCSCTTY, 0);
    dup2(pty.Slave(), 0);
    dup2(pty.Slave(), 1);
    dup2(pty.Slave(), 2);
    close(pty.Master());
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm", 1);
    setenv("HOME", dir.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  TStart result;
  std::string received;
  TClock::time_point last = start;
  bool shown = false;
  char buffer[65536];
  while (std::chrono::duration<double, std::milli>(TClock::now() - start).count() < kGiveUpMs) {
    pollfd fd{pty.Master(), POLLIN, 0};
    const int ready = poll(&fd, 1, kQuietMs);
    if (ready == 0 && shown) break;  // quiet for kQuietMs after the whole screen
    if (ready <= 0) continue;
    const ssize_t n = read(pty.Master(), buffer, sizeof buffer);
    if (n <= 0) break;
    last = TClock::now();
    ++result.chunks;
    received.append(buffer, static_cast<size_t>(n));
    shown = shown || received.find(marker) != std::string::npos;
  }
  if (shown) result.ms = std::chrono::duration<double, std::milli>(last - start).count();
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return result;
}

// The last status key's text as the status line draws it (after its key).
std::string LastStatusText() {
  std::string text;
  for (const StatusKey& key : CatalogStatusKeys())
    if (!key.text.empty()) text = key.text;
  return text.substr(text.rfind('~') + 1);
}

bool HasDialog() { return system("command -v dialog >/dev/null 2>&1") == 0; }

}  // namespace

int main() {
  char pattern[] = "/tmp/grdex-startframe-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string dir = pattern;
  const char* program = std::getenv("GRDEX_BENCH_PROGRAM");
  const std::vector<std::string> grafidex = {program && *program ? program : GRDEX_BINARY};
  const std::vector<std::string> dialog = {"dialog", "--msgbox", "Grafidex", "7", "30"};
  const std::string statusText = LastStatusText();
  const std::string boxCorner = "qqqj";  // the bottom line and its corner, in line drawing
  const bool withDialog = HasDialog();
  std::vector<double> ours, theirs;
  long chunks = 0;
  TimeStart(grafidex, dir, statusText);  // warms the caches
  for (int i = 0; i < kRuns; ++i) {
    const TStart start = TimeStart(grafidex, dir, statusText);
    if (start.ms >= 0) ours.push_back(start.ms);
    chunks = start.chunks;
    if (!withDialog) continue;
    const TStart peer = TimeStart(dialog, dir, boxCorner);
    if (peer.ms >= 0) theirs.push_back(peer.ms);
  }
  benchtree::RemoveTree(dir);
  if (ours.empty()) {
    std::printf("start_frame: the status line never arrived\n");
    return 1;
  }
  std::printf("start_frame: medians of %d runs; the first screen arrived in %ld reads\n", kRuns, chunks);
  if (theirs.empty()) {
    std::printf("  start to the first frame %8.2f ms (dialog not installed or its box never arrived)\n",
                benchtable::Median(ours));
    return 0;
  }
  benchfloor::ReportRatio("start to the first frame", benchtable::Median(ours), "dialog --msgbox",
                          benchtable::Median(theirs), kGoal);
  return 0;
}
