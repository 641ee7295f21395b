#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>

#include "dos/clock.h"
#include "dos/memory.h"

namespace dos {
namespace {

class TFakeClock final : public TClock {
 public:
  TDateTime Now() override { return {1992, 7, 14, 12, 0, 0, 0}; }
  uint64_t MonotonicMs() override { return ms; }
  void Delay(unsigned wait) override { ms += wait; }
  uint64_t ms = 0;
};

TEST(Clock, InstalledClockReplacesTheRealOne) {
  TFakeClock fake;
  TClock* previous = InstallClock(&fake);
  EXPECT_EQ(previous, &RealClock());
  Clock().Delay(1000);
  EXPECT_EQ(fake.ms, 1000u);
  EXPECT_EQ(Clock().Now().year, 1992);
  EXPECT_EQ(InstallClock(previous), &fake);
  EXPECT_EQ(&Clock(), &RealClock());
  TDateTime now = Clock().Now();
  EXPECT_GE(now.year, 2020);
  EXPECT_LE(now.hundredth, 99);
}

TEST(Memory, FreeHeapShowsFreedBlocks) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
#endif
  // Every other block of a row is freed while its neighbours stay, so the
  // freed bytes stay in the heap's free lists (and cannot be trimmed away).
  // malloc through an opaque barrier: the optimiser may drop a new/delete pair.
  void* blocks[10];
  for (auto& b : blocks) {
    b = std::malloc(20000);
    asm volatile("" : : "g"(b) : "memory");
  }
  uint64_t before = FreeMemory();
  for (int i = 1; i < 9; i += 2) std::free(blocks[i]);
  EXPECT_GE(FreeMemory(), before + 4 * 20000);
  for (int i = 0; i < 10; i += 2) std::free(blocks[i]);
  std::free(blocks[9]);
  EXPECT_GE(LargestFreeBlock(), 65535u);
}

}  // namespace
}  // namespace dos
