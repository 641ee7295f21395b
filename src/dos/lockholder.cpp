#include "dos/lockholder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>

namespace dos {
namespace {

constexpr size_t kMaxHostName = 255;
constexpr size_t kMaxBootId = 64;
constexpr const char* kBootIdFile = "/proc/sys/kernel/random/boot_id";

bool IsNameByte(char c) { return c > ' ' && c < '\x7f'; }

bool IsName(std::string_view text, size_t limit) {
  if (text.empty() || text.size() > limit) return false;
  for (char c : text)
    if (!IsNameByte(c)) return false;
  return true;
}

// Up to limit bytes of a small file of the kernel's; empty when unreadable.
std::string ReadSmallFile(const std::string& path, size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text(limit, '\0');
  size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(fd, text.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  return text;
}

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
  if (text.empty() || text.size() > 20 || text.front() < '0' || text.front() > '9') return false;
  if (text.size() > 1 && text.front() == '0') return false;  // not as written
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// The value of a line "key value" at the front of text, the line taken off.
bool TakeLine(std::string_view& text, std::string_view key, std::string_view& value) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos) return false;
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end + 1);
  if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ')
    return false;
  value = line.substr(key.size() + 1);
  return true;
}

// State and start time of a process from its stat file: the fields after
// the command name in parentheses (which may hold blanks and parentheses
// itself), the state first and the start time the 20th.
struct TProcessStat {
  char state = 0;
  uint64_t startTime = 0;
};

std::optional<TProcessStat> ReadProcessStat(int64_t pid) {
  const std::string text = ReadSmallFile("/proc/" + std::to_string(pid) + "/stat", 2048);
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::string_view rest = std::string_view(text).substr(close + 1);
  TProcessStat stat;
  for (int field = 0; field < 20; ++field) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const size_t end = rest.find(' ');
    const std::string_view value = rest.substr(0, end);
    if (value.empty()) return std::nullopt;
    if (field == 0) stat.state = value.front();
    if (field == 19 && !ParseNumber(value, stat.startTime)) return std::nullopt;
    rest.remove_prefix(value.size());
  }
  return stat;
}

std::string ThisHostName() {
  char name[kMaxHostName + 1] = {};
  if (::gethostname(name, kMaxHostName) != 0) name[0] = '\0';
  std::string host(name);
  for (char& c : host)
    if (!IsNameByte(c)) c = '?';
  return host.empty() ? "?" : host;
}

std::string ThisBootId() {
  std::string id = ReadSmallFile(kBootIdFile, kMaxBootId + 1);
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return IsName(id, kMaxBootId) ? id : std::string();
}

}  // namespace

std::string LockFileText(const TLockHolder& holder) {
  return "host " + holder.host + "\nboot " + holder.bootId + "\npid " + std::to_string(holder.pid) +
         "\nstart " + std::to_string(holder.startTime) + "\n";
}

std::optional<TLockHolder> ParseLockFileText(std::string_view text) {
  if (text.size() > kMaxLockFileText) return std::nullopt;
  TLockHolder holder;
  std::string_view host, boot, pid, start;
  if (!TakeLine(text, "host", host) || !TakeLine(text, "boot", boot) || !TakeLine(text, "pid", pid) ||
      !TakeLine(text, "start", start) || !text.empty())
    return std::nullopt;
  if (!IsName(host, kMaxHostName) || (!boot.empty() && !IsName(boot, kMaxBootId))) return std::nullopt;
  if (!ParseNumber(pid, holder.pid) || holder.pid < 1 || holder.pid > INT_MAX) return std::nullopt;
  if (!ParseNumber(start, holder.startTime)) return std::nullopt;
  holder.host = host;
  holder.bootId = boot;
  return holder;
}

TLockHolder ThisProcess() {
  TLockHolder me;
  me.host = ThisHostName();
  me.bootId = ThisBootId();
  me.pid = ::getpid();
  if (const auto stat = ReadProcessStat(me.pid)) me.startTime = stat->startTime;
  return me;
}

THolderState HolderState(const TLockHolder& holder, const TLockHolder& me) {
  if (holder.host != me.host) return THolderState::OtherHost;
  // Another boot: every process of the one before has ended.
  if (!holder.bootId.empty() && !me.bootId.empty() && holder.bootId != me.bootId) return THolderState::Gone;
  if (holder.pid == me.pid)
    return holder.startTime == 0 || holder.startTime == me.startTime ? THolderState::Running : THolderState::Gone;
  if (const auto stat = ReadProcessStat(holder.pid)) {
    // A process that has ended but is not yet waited for holds nothing.
    if (stat->state == 'Z' || stat->state == 'X') return THolderState::Gone;
    if (holder.startTime != 0 && stat->startTime != holder.startTime) return THolderState::Gone;
    return THolderState::Running;
  }
  // No stat file to read (a /proc that hides other users' processes): the
  // process is asked for itself.
  if (::kill(static_cast<pid_t>(holder.pid), 0) != 0 && errno == ESRCH) return THolderState::Gone;
  return THolderState::Running;
}

}  // namespace dos
