// Checks shared by the picture header tests.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "dos/cp437.h"
#include "pictures/picinfo.h"

namespace picture_checks {

// What a rejected file gives: no type, resolution or colours, its length,
// the remark "Ungültige Datei".
inline void ExpectRejected(const PictureInfo& info, int32_t size) {
  EXPECT_EQ(info.Type, "");
  EXPECT_EQ(info.Width, 0);
  EXPECT_EQ(info.Height, 0);
  EXPECT_EQ(info.Colors, 0);
  EXPECT_EQ(info.Size, size);
  EXPECT_EQ(info.Remark, "Ungültige Datei"_cp);
}

// What a picture read as one gives.
inline void ExpectPicture(const PictureInfo& info, const char* type, uint16_t width,
                          uint16_t height, int32_t colors, int32_t size) {
  EXPECT_EQ(info.Type, type);
  EXPECT_EQ(info.Width, width);
  EXPECT_EQ(info.Height, height);
  EXPECT_EQ(info.Colors, colors);
  EXPECT_EQ(info.Size, size);
  EXPECT_EQ(info.Remark, "");
}

// A test name from a case's file name.
struct TFileName {
  template <class Param>
  std::string operator()(const testing::TestParamInfo<Param>& p) const {
    std::string name = p.param.file;
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
  }
};

}  // namespace picture_checks
