/*
 * Both figures are read afresh from glibc and sysconf at each call.
 */
#include "dos/memory.h"

#include <malloc.h>
#include <unistd.h>

namespace dos {

uint64_t FreeMemory() {
  struct mallinfo2 info = mallinfo2();
  return info.fordblks;
}

uint64_t LargestFreeBlock() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 on failure; the system's share then counts as 0.
  uint64_t system = pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : 0;
  return FreeMemory() + system;
}

}  // namespace dos
