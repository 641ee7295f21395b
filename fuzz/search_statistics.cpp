// TYPE and SIZE values from outside (any bytes a foreign or damaged table may
// hold), counted by the statistics rules: a size is never negative nor
// beyond 32 bits, every line keeps its layout, the total adds up.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzzcheck.h"
#include "pictures/statistics.h"

// The input holds value pairs: TYPE, a 0 byte, SIZE, a 0 byte, and so on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  TStatistics statistics;
  int64_t bytes = 0;
  int32_t count = 0;
  size_t pos = 0;
  while (pos <= input.size() && count < 4096) {
    const size_t typeEnd = std::min(input.find('\0', pos), input.size());
    const std::string_view type = input.substr(pos, typeEnd - pos);
    const size_t sizeStart = std::min(typeEnd + 1, input.size());
    const size_t sizeEnd = std::min(input.find('\0', sizeStart), input.size());
    const std::string_view value = input.substr(sizeStart, sizeEnd - sizeStart);
    const int64_t read = SizeBytes(value);
    Check(read >= 0 && read <= INT32_MAX);
    statistics.Add(type, value);
    bytes += read;
    ++count;
    pos = sizeEnd + 1;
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
