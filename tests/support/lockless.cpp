#include "support/lockless.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <vector>

namespace testsupport {
namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArch = 0;
#endif

constexpr unsigned kNr = offsetof(seccomp_data, nr);
constexpr unsigned kArg1 = offsetof(seccomp_data, args[1]);  // low half (little endian)
constexpr unsigned kArg4 = offsetof(seccomp_data, args[4]);

// A filter built as a list: each rule a small block that answers for one
// system call and otherwise falls through to the next.
class TFilter {
 public:
  TFilter() {
    Load(offsetof(seccomp_data, arch));
    program_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0));
    program_.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  }

  // nr fails with error when its argument at offset is one of values.
  void RefuseWhenArgIs(long nr, unsigned offset, const std::vector<unsigned>& values, int error) {
    Load(kNr);
    // Another call skips the load, the values, the jump and the answer.
    program_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nr), 0,
                                static_cast<unsigned char>(values.size() + 3)));
    Load(offset);
    for (size_t i = 0; i < values.size(); ++i)
      program_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, values[i],
                                  static_cast<unsigned char>(values.size() - i), 0));
    program_.push_back(BPF_JUMP(BPF_JMP | BPF_JA, 1, 0, 0));
    Answer(error);
  }

  // nr fails with error when its argument at offset is not 0.
  void RefuseWhenArgSet(long nr, unsigned offset, int error) {
    Load(kNr);
    program_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nr), 0, 3));
    Load(offset);
    program_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 1, 0));
    Answer(error);
  }

  void Refuse(long nr, int error) {
    Load(kNr);
    program_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nr), 0, 1));
    Answer(error);
  }

  bool Install() {
    program_.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog prog{static_cast<unsigned short>(program_.size()), program_.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
  }

 private:
  void Load(unsigned offset) { program_.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset)); }
  void Answer(int error) {
    program_.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & 0xffff)));
  }

  std::vector<sock_filter> program_;
};

}  // namespace

bool RefuseFileLocks(TLocklessKind kind) {
  if (kArch == 0) return false;
  TFilter filter;
  filter.RefuseWhenArgIs(SYS_fcntl, kArg1, {F_SETLK, F_SETLKW, F_OFD_SETLK, F_OFD_SETLKW}, ENOLCK);
  if (kind != TLocklessKind::NoLocks) filter.RefuseWhenArgSet(SYS_renameat2, kArg4, EINVAL);
  if (kind == TLocklessKind::NoSwapsNoHardLinks) {
#ifdef SYS_link
    filter.Refuse(SYS_link, EPERM);
#endif
    filter.Refuse(SYS_linkat, EPERM);
  }
  return filter.Install();
}

}  // namespace testsupport
