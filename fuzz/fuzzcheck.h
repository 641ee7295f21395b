// What a fuzz target demands of the code it drives: a property that fails
// aborts, so the fuzzer keeps the input that broke it.
#pragma once
#include <cstdlib>

inline void Check(bool condition) {
  if (!condition) std::abort();
}
