// Fixture pictures and what their headers say (the intake tests confirm the
// values with the tools that wrote the files).
#pragma once

namespace proof {

struct TPicture {
  const char* fixture;  // in tests/fixtures/pictures
  const char* extension;
  const char* size;
  const char* res;
  const char* colors;
  const char* type;
};

inline constexpr TPicture kPictures[] = {
    {"B4.BMP", ".BMP", "358", "25x15", "16", "Bitmap"},
    {"G89_256.GIF", ".GIF", "1191", "19x17", "256", "GIF89a"},
    {"P8X1.PCX", ".PCX", "1414", "23x18", "256", "PCX 5"},
    {"T8.TGA", ".TGA", "1063", "26x10", "256", "TGA"},
    {"G87_2.GIF", ".GIF", "198", "40x24", "2", "GIF87a"},
};

}  // namespace proof
