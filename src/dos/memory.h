// Memory figures of the process, for the free-memory gadget and for checks
// before large buffers.
#pragma once
#include <cstdint>

namespace dos {

// Free bytes inside the process heap (glibc mallinfo2 fordblks).
uint64_t FreeMemory();

// About the largest block one allocation can get now: the free heap plus the
// memory the system still has available.
uint64_t LargestFreeBlock();

}  // namespace dos
