// Lock files from outside (left beside a catalogue by another program, or
// put there by anyone who may write its directory): a text is taken only in
// the form this program writes, reads back as written and names a host of
// printable ASCII; as the lock file beside a catalogue (where locks work),
// the lock is refused exactly while it names a holder not known to be gone,
// and the message names no other host than that one.
// The input as a host name gives a lock file name of the directory, or none.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dos/blockfile.h"
#include "dos/errors.h"
#include "dos/lockfile.h"
#include "dos/lockholder.h"
#include "fuzzcheck.h"
#include "fuzzfiles.h"

namespace {

// The catalogue's work file and the host path of the lock file beside it.
const std::string& LockPathBesideCatalogue(const fuzzfiles::TWorkFile& catalogue) {
  static const std::string path = [&] {
    const size_t slash = catalogue.hostPath.find_last_of('/');
    const std::string name = dos::LockFileNameFor(catalogue.hostPath.substr(slash + 1));
    if (name.empty()) abort();
    return catalogue.hostPath.substr(0, slash + 1) + name;
  }();
  static const bool removed = [] { return atexit([] { unlink(path.c_str()); }) == 0; }();
  (void)removed;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto holder = dos::ParseLockFileText(text);
  if (holder) {
    Check(dos::LockFileText(*holder) == text);
    Check(!holder->host.empty());
    for (char c : holder->host) Check(c > ' ' && c < '\x7f');
    (void)dos::HolderState(*holder, dos::ThisProcess());
  }

  const fuzzfiles::TWorkFile* catalogue = fuzzfiles::WorkFile("L", ".DBF");
  if (!catalogue) abort();
  dos::TBlockFile lockFile;
  if (lockFile.CreateHost(LockPathBesideCatalogue(*catalogue)) != dos::dosOk ||
      lockFile.WriteAt(0, data, size) != dos::dosOk || lockFile.Close() != dos::dosOk)
    abort();
  dos::TBlockFile file;
  if (file.OpenHost(catalogue->hostPath, dos::OpenMode::ReadWrite) != dos::dosOk) abort();
  const int locked = file.Lock();
  const bool held = holder && dos::HolderState(*holder, dos::ThisProcess()) != dos::THolderState::Gone;
  Check(locked == (held ? dos::dosLockViolation : dos::dosOk));
  const std::string host = dos::LockFileHostOf(catalogue->dosPath);
  Check(host.empty() || (holder && host == holder->host));

  const std::string name = dos::LockFileNameFor(std::string(text));
  if (!name.empty()) {
    Check(name.size() >= 5 && name.substr(name.size() - 4) == ".LCK");
    Check(name.find('/') == std::string::npos && name.find('\0') == std::string::npos);
  }
  return 0;
}
