// HEIF and AVIF headers from arbitrary file contents (see photofuzz.h): the
// same boxes read for either brand.
#include "photofuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  photofuzz::FuzzPhoto(data, size, TPictureKind::Heif);
  photofuzz::FuzzPhoto(data, size, TPictureKind::Avif);
  return 0;
}
