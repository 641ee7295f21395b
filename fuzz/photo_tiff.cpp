// TIFF headers from arbitrary file contents (see photofuzz.h).
#include "photofuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  photofuzz::FuzzPhoto(data, size, TPictureKind::Tif);
  return 0;
}
