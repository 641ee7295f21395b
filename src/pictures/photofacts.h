// What a photo's EXIF block says of when it was taken, with which camera and
// how it is turned, read through libexif. A block that cannot be read, or a
// value that is no sensible one, leaves that fact empty: the picture itself
// is still read and taken.
#pragma once
#include <cstdint>
#include <span>
#include <string>

struct TPhotoFacts {
  std::string Taken;    // "YYYY-MM-DD HH:MM:SS", or empty
  std::string Camera;   // Make and Model in CP437, or empty
  uint8_t Orient = 0;   // 1 to 8, 0 when unknown
};

// The largest EXIF block read: JPEG's APP1 segment cannot hold more.
inline constexpr size_t kMaxExifBlock = 64 * 1024;

// The facts of an EXIF block: TIFF-structured bytes ("II*\0" or "MM\0*"),
// with or without the "Exif\0\0" header before them. Blocks longer than
// kMaxExifBlock are read only that far.
TPhotoFacts ReadPhotoFacts(std::span<const uint8_t> block);

// The taken time from an EXIF date "YYYY:MM:DD HH:MM:SS": the same figures as
// "YYYY-MM-DD HH:MM:SS", empty when they are no date and time.
std::string TakenTextOf(std::string_view exifDate);
// CAMERA from make and model: the make left out where the model starts with
// it; empty when it does not fit, has control bytes, or a character CP437
// does not have.
std::string CameraTextOf(std::string_view make, std::string_view model);
