// Who holds a lock file (dos/lockfile.h): the host, its boot, the process and
// when that process started, which together tell whether the holder still
// runs. A pid alone does not: the system hands it out again once the process
// is gone, and after a restart every pid is new. What a lock file says is
// outside input: it is read with bounds and taken only in the form this
// program writes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

struct TLockHolder {
  std::string host;        // 1-255 bytes of printable ASCII, no blank
  std::string bootId;      // the kernel's id of this boot (empty when unknown)
  int64_t pid = 0;         // 1 and up
  uint64_t startTime = 0;  // clock ticks from boot to the process's start (0 when unknown)
  bool operator==(const TLockHolder&) const = default;
};

// The longest lock file text that is read; a longer file is no lock file of
// this program.
inline constexpr size_t kMaxLockFileText = 512;

// The text of a lock file: "host H\nboot B\npid P\nstart S\n".
std::string LockFileText(const TLockHolder& holder);
// The holder named by a lock file's text; nothing when the text is not
// exactly of that form (a file cut short, another program's file).
std::optional<TLockHolder> ParseLockFileText(std::string_view text);

// This process, on this host, in this boot. A host name byte that is not
// printable ASCII is written as '?', so the name reads back as written.
TLockHolder ThisProcess();

enum class THolderState {
  Running,    // its process runs (this process too)
  Gone,       // a process of this host that no longer runs: another boot,
              // no process with the pid, or one that started at another time
  OtherHost,  // of another host: whether it runs cannot be known here
};
// Where the holder stands, seen from this process (me: ThisProcess()).
THolderState HolderState(const TLockHolder& holder, const TLockHolder& me);

}  // namespace dos
