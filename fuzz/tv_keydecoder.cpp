// Terminal input is outside input: any bytes, cut anywhere, with any pauses
// between them, must decode without a crash and leave the decoder able to read
// a plain key again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tv/driver/keydecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::TKeyDecoder decoder;
  tv::TEvent event;
  // Each chunk: one byte giving its length (low 4 bits) and a pause (high 4 bits).
  size_t pos = 0;
  while (pos < size) {
    const uint8_t control = data[pos++];
    const size_t length = std::min<size_t>(control & 0x0F, size - pos);
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + pos), length));
    pos += length;
    decoder.Tick((control >> 4) * 10u);
    while (decoder.Next(event)) {
      if ((event.what & tv::evMouse) && (event.mouse.where.x < 0 || event.mouse.where.y < 0)) std::abort();
    }
  }
  decoder.Tick(1000);
  while (decoder.Next(event)) {
  }
  decoder.Feed("q");
  if (!decoder.Next(event) || event.keyDown.keyCode != 'q' || decoder.Next(event)) std::abort();
  return 0;
}
