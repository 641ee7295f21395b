// GRDEX_TYPES values and host names from outside: the words either parse or
// name a word of the text that is no type; host extensions and the scan's
// choice never read outside the names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzzcheck.h"
#include "pictures/picturetypes.h"

// The input: the setting, a 0 byte, an 8.3 name, a 0 byte, a host name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t first = std::min(input.find('\0'), input.size());
  const std::string_view setting = input.substr(0, first);
  const std::string_view rest = input.substr(std::min(first + 1, input.size()));
  const size_t second = std::min(rest.find('\0'), rest.size());
  const std::string_view dosName = rest.substr(0, second);
  const std::string_view hostName = rest.substr(std::min(second + 1, rest.size()));

  TPictureTypes types = TPictureTypes::None();
  std::string unknown;
  if (ParsePictureTypes(setting, types, unknown)) {
    Check(unknown.empty());
    // Every word again, one at a time, is known too.
    TPictureTypes alone;
    for (size_t i = 0; i < setting.size();) {
      const size_t end = std::min(setting.find_first_of(" ,\t\n\r\v\f", i), setting.size());
      if (end > i) Check(ParsePictureTypes(setting.substr(i, end - i), alone, unknown));
      i = end + 1;
    }
  } else {
    Check(!unknown.empty() && setting.find(unknown) != std::string_view::npos);
    Check(unknown.find_first_of(" ,\t\n\r\v\f") == std::string::npos);
    Check(types == TPictureTypes::None());
  }
  const auto kind = PhotoKindOfHostName(hostName);
  const bool collected = CollectsPicture(types, dosName, hostName);
  if (kind && types.Has(*kind)) Check(collected);
  if (!types.HasPhotos()) Check(collected == CollectsPicture(types, dosName, {}));
  return 0;
}
