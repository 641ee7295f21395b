// Picture headers: graphic type, resolution and colours of a GIF, PCX, TGA or
// BMP file, taken from the few header bytes that its extension's layout names.
// Only the extension decides the layout; the content is never checked beyond
// the minimum length, so any file is read as what its name says it is.
// The photo formats that GRDEX_TYPES adds (JPEG, PNG, TIFF, WebP, HEIF, AVIF)
// are chosen by the host file's extension and read by their signatures.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pictures/headerbytes.h"
#include "pictures/picturetypes.h"

struct PictureInfo {
  std::string Type;    // graphic type text, at most 10; empty when rejected
  uint64_t Size = 0;   // length of the file in bytes
  uint32_t Width = 0;  // pixels, as the header gives them
  uint32_t Height = 0;
  int32_t Colors = 0;  // 0 to 32768; 0 also for 16 and more bits per pixel
  std::string Remark;  // empty, or "Ungültige Datei" when rejected
  uint32_t Bits = 0;   // bits per pixel, the colour exponent; 0 when rejected
  int64_t Modified = 0;  // the file's modification time, host seconds; 0 when unknown
  // A photo's EXIF facts (TPhotoFacts); empty and 0 without them.
  std::string Taken{};
  std::string Camera{};
  uint8_t Orient = 0;
  std::string Print{};  // the file's fingerprint (fingerprint.h); empty when not read
};

// Files shorter than this are rejected whatever their extension.
inline constexpr uint64_t MinPictureFileSize = 128;
// The largest header block any layout reads (the PCX header).
inline constexpr size_t MaxPictureHeaderSize = kMaxPictureBlockSize;

// The layout of a path: the classic type its extension names (".gif" counts
// as ".GIF"), or none for any other.
std::optional<TPictureKind> PictureLayoutOf(std::string_view path);

// Bytes read from offset 0 for a classic type's layout; 0 for none (and for
// a photo type, which has no fixed block).
size_t PictureHeaderSize(std::optional<TPictureKind> layout);

// The analysis without the file: fileLength is the file's length and header
// its first bytes, at least PictureHeaderSize(layout) of them. A file shorter
// than MinPictureFileSize, or a header block too short for its layout, gives
// the rejected result. For no layout only Remark and Size are set.
void DecodePicture(std::optional<TPictureKind> layout, uint64_t fileLength,
                   std::span<const uint8_t> header, PictureInfo& info);

// The rejected result: no type, no resolution, no colours, the remark
// "Ungültige Datei" and whatever length is known.
void RejectPicture(uint64_t fileLength, PictureInfo& info);

// The analysis of a photo (kind JPG to AVIF) over its file's bytes: Type
// "JPEG", "PNG", "TIFF", "WebP", "HEIF" or "AVIF", width and height as the
// header gives them, colours by the classic rule. A file that does not follow
// its format's signature, or whose header is cut or broken, gives the
// rejected result; there is no minimum length. Taken, camera and orientation
// come from the EXIF block the header names (ReadPhotoFacts), read where
// the header read did not bring it in one read of at most kMaxExifBlock.
void DecodePhoto(TPictureKind kind, THeaderBytes& bytes, PictureInfo& info, bool withExif = true);

// The analysis of a file whose host name names the photo type named: read
// as that type when its content follows that type's signature, else as the
// first other photo type of types (in table order) whose signature it
// follows, so a PNG saved as ".jpg" is a PNG, else as the first classic type
// of types whose signature it carries (HasClassicSignature: a GIF saved as
// ".jpg" is a GIF); content of none of them gives the rejected result. The
// EXIF facts are read as withExif says. Each reading gets its own bound of
// kMaxHeaderRead
// bytes. 0, or the error code of a failed read (the result then rejected).
int DecodePhotoOfTypes(TPictureKind named, const TPictureTypes& types, uint64_t fileLength,
                       const THeaderBytes::TReader& read, PictureInfo& info, bool withExif = true);

// Opens the picture file at a DOS path, reads its header and closes it again.
// The classic layouts go by the DOS path's extension; when types holds photo
// types, a file of none of them is read as a photo of the type its host
// name's extension names, if that is one of types (DecodePhotoOfTypes), and
// a file of a classic layout whose content lacks its signature is read as
// the other type of types its content is (a PNG or a PCX named ".GIF"), or
// by its layout as before when it is none of them.
// info is always filled: a file that cannot be opened or read is rejected
// (with Size 0 when even its length is unknown). 0, or the error code of the
// failed open or read (a file that is merely too short, of another type or
// not what its name says is read fine). With withFacts a photo's EXIF facts
// and the file's fingerprint too (its first piece read once and shared with
// the header read, its last piece in one more read); without, no byte more
// than the header is read.
int AnalyzePicture(const std::string& path, PictureInfo& info,
                   const TPictureTypes& types = TPictureTypes(), bool withFacts = false);
