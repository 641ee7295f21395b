// The long random run. GRDEX_PROOF_SEED picks the run (20261224 when unset, so
// that every build runs the same steps; "random" takes a fresh seed from the
// clock; it is printed either way), GRDEX_PROOF_OPS its length (2000):
//
//   GRDEX_PROOF_SEED=random GRDEX_PROOF_OPS=10000 build/test_proof --gtest_filter='RandomRun.*'
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "proof/proofrun.h"

namespace {

uint64_t EnvironmentNumber(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

}  // namespace

TEST(RandomRun, EveryStepKeepsFilesListAndScreenAsTheModelSays) {
  const char* chosen = std::getenv("GRDEX_PROOF_SEED");
  const uint64_t seed =
      chosen != nullptr && std::string(chosen) == "random"
          ? static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000007)
          : EnvironmentNumber("GRDEX_PROOF_SEED", 20261224);
  const int ops = static_cast<int>(EnvironmentNumber("GRDEX_PROOF_OPS", 2000));
  std::printf("random run: GRDEX_PROOF_SEED=%llu GRDEX_PROOF_OPS=%d\n",
              static_cast<unsigned long long>(seed), ops);
  std::fflush(stdout);
  RecordProperty("seed", std::to_string(seed));
  proof::TProofRun run(seed);
  run.RunOperations(ops);
  EXPECT_EQ(run.Performed(), ops);
  std::printf("random run: %d operations: %s\n", run.Performed(), run.Summary().c_str());
}
