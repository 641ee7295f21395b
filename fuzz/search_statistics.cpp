// TYPE, SIZE and BYTES values from outside (any bytes a foreign or damaged
// table may hold), counted by the statistics rules: a size is never negative
// nor beyond 32 bits, the bytes counted never beyond the 15 digits of BYTES,
// every line keeps its layout, the total adds up.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzzcheck.h"
#include "zerofields.h"
#include "pictures/statistics.h"

// The input holds value triples: TYPE, a 0 byte, SIZE, a 0 byte, BYTES, a 0
// byte, and so on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  TStatistics statistics;
  int64_t bytes = 0;
  int32_t count = 0;
  TZeroFields fields(input);
  while (fields.More() && count < 4096) {
    const std::string_view type = fields.Next(), value = fields.Next(), length = fields.Next();
    const int64_t read = SizeBytes(value);
    Check(read >= 0 && read <= INT32_MAX);
    const int64_t counted = EntryBytes(value, length);
    Check(counted == read || (counted > 0 && counted <= 999'999'999'999'999));
    statistics.Add(type, value, length);
    bytes += counted;
    ++count;
  }
  const TClassTotal total = statistics.Total();
  Check(total.count == count && total.bytes == bytes);
  const auto texts = StatisticsTexts(statistics);
  for (int i : {0, 1, 2, 3, 4, 6}) {
    Check(texts[i].size() >= 42);
    Check(texts[i].ends_with(" Dateien"));
  }
  return 0;
}
