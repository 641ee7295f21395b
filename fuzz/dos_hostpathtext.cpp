// Host paths as catalogue text: any byte string comes back exactly from its
// text, the text holds no control byte and no blank at either end, and any
// stored text (a foreign table's too) decodes to a path whose text decodes
// the same; a stored text that readers take as it stands (plain) is its
// own path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/hostpathtext.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string text = dos::EncodeHostPathText(input);
  Check(dos::DecodeHostPathText(text) == input);
  Check(text.empty() || (text.front() != ' ' && text.back() != ' '));
  for (unsigned char c : text) Check(c >= 0x20 && c != 0x7F);
  const std::string path = dos::DecodeHostPathText(input);
  Check(dos::DecodeHostPathText(dos::EncodeHostPathText(path)) == path);
  if (dos::IsPlainHostPathText(input)) Check(path == input);
  return 0;
}
