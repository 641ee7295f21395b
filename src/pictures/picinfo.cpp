#include "pictures/picinfo.h"

#include <array>
#include <limits>
#include <utility>

#include "dos/blockfile.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "entry/catalogschema.h"
#include "pictures/headerbytes.h"
#include "pictures/photoheaders.h"

namespace {

constexpr size_t MaxTypeLength = CatalogFieldWidth(CatalogField::Type);

// Header sizes and field offsets, per layout.
constexpr size_t GifHeaderSize = 18;
constexpr size_t GifSignature = 0, GifSignatureLength = 6;
constexpr size_t GifScreenWidth = 6, GifScreenHeight = 8, GifPacked = 10;
constexpr uint8_t GifColorTableSizeBits = 0x07;

constexpr size_t PcxHeaderSize = 128;
constexpr size_t PcxVersion = 1, PcxBitsPerPixel = 3;
constexpr size_t PcxXMin = 4, PcxYMin = 6, PcxXMax = 8, PcxYMax = 10;
constexpr size_t PcxPlanes = 65;

constexpr size_t TgaHeaderSize = 22;
constexpr size_t TgaWidth = 12, TgaHeight = 14, TgaPixelDepth = 16;

// 14-byte file header, then the 40-byte information header.
constexpr size_t BmpHeaderSize = 54;
constexpr size_t BmpWidth = 18, BmpHeight = 22, BmpBitsPerPixel = 28;

uint16_t Word(std::span<const uint8_t> header, size_t offset) {
  return static_cast<uint16_t>(header[offset] | header[offset + 1] << 8);
}

// 2^n held in 16 bits: from 16 bits per pixel on the count no longer fits and
// the field is 0.
int32_t ColorsForExponent(unsigned exponent) {
  return exponent < 16 ? int32_t{1} << exponent : 0;
}

// Lengths beyond the 32-bit field are held at its maximum rather than wrapped
// into a negative size.
int32_t SizeField(uint64_t fileLength) {
  constexpr uint64_t max = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(fileLength < max ? fileLength : max);
}

void SetType(std::string type, PictureInfo& info) {
  if (type.size() > MaxTypeLength) type.resize(MaxTypeLength);
  info.Type = std::move(type);
}

void DecodeGif(std::span<const uint8_t> h, PictureInfo& info) {
  SetType(std::string(reinterpret_cast<const char*>(h.data()) + GifSignature,
                      GifSignatureLength),
          info);
  info.Width = Word(h, GifScreenWidth);
  info.Height = Word(h, GifScreenHeight);
  // The size field counts even when the global colour table flag is clear.
  info.Colors = ColorsForExponent((h[GifPacked] & GifColorTableSizeBits) + 1u);
}

void DecodePcx(std::span<const uint8_t> h, PictureInfo& info) {
  SetType("PCX " + std::to_string(h[PcxVersion]), info);
  // 16-bit arithmetic: a window with min above max wraps modulo 65536.
  info.Width = static_cast<uint16_t>(Word(h, PcxXMax) - Word(h, PcxXMin) + 1);
  info.Height = static_cast<uint16_t>(Word(h, PcxYMax) - Word(h, PcxYMin) + 1);
  info.Colors = ColorsForExponent(unsigned{h[PcxBitsPerPixel]} * h[PcxPlanes]);
}

void DecodeTga(std::span<const uint8_t> h, PictureInfo& info) {
  SetType("TGA", info);
  info.Width = Word(h, TgaWidth);
  info.Height = Word(h, TgaHeight);
  info.Colors = ColorsForExponent(h[TgaPixelDepth]);
}

void DecodeBmp(std::span<const uint8_t> h, PictureInfo& info) {
  SetType("Bitmap", info);
  // Width and height are 32-bit fields of which the low halves are taken,
  // so a top-down bitmap's negative height reads as 65536 - rows.
  info.Width = Word(h, BmpWidth);
  info.Height = Word(h, BmpHeight);
  info.Colors = ColorsForExponent(Word(h, BmpBitsPerPixel));
}

// The photo formats: reader and type text.
struct TPhotoFormat {
  TPictureKind kind;
  const char* type;
  bool (*read)(THeaderBytes&, TPhotoHeader&);
};

constexpr TPhotoFormat kPhotoFormats[] = {
    {TPictureKind::Jpg, "JPEG", ReadJpegHeader},
    {TPictureKind::Png, "PNG", ReadPngHeader},
    {TPictureKind::Tif, "TIFF", ReadTiffHeader},
    {TPictureKind::Webp, "WebP", ReadWebpHeader},
    {TPictureKind::Heif, "HEIF", ReadHeifHeader},
    {TPictureKind::Avif, "AVIF", ReadAvifHeader},
};

// The extension of a DOS path: from the last dot of the last component.
std::string_view ExtensionOf(std::string_view path) {
  const size_t nameStart = dos::DosNameStart(path);
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < nameStart) return {};
  return path.substr(dot);
}


}  // namespace

PictureLayout PictureLayoutOf(std::string_view path) {
  std::string_view ext = ExtensionOf(path);
  if (dos::EqualsUpperAscii(ext, ".GIF")) return PictureLayout::Gif;
  if (dos::EqualsUpperAscii(ext, ".PCX")) return PictureLayout::Pcx;
  if (dos::EqualsUpperAscii(ext, ".TGA")) return PictureLayout::Tga;
  if (dos::EqualsUpperAscii(ext, ".BMP")) return PictureLayout::Bmp;
  return PictureLayout::Unknown;
}

size_t PictureHeaderSize(PictureLayout layout) {
  switch (layout) {
    case PictureLayout::Gif: return GifHeaderSize;
    case PictureLayout::Pcx: return PcxHeaderSize;
    case PictureLayout::Tga: return TgaHeaderSize;
    case PictureLayout::Bmp: return BmpHeaderSize;
    case PictureLayout::Unknown: break;
  }
  return 0;
}

void RejectPicture(uint64_t fileLength, PictureInfo& info) {
  info.Type.clear();
  info.Size = SizeField(fileLength);
  info.Width = 0;
  info.Height = 0;
  info.Colors = 0;
  info.Remark = "Ungültige Datei"_cp;
}

void DecodePicture(PictureLayout layout, uint64_t fileLength,
                   std::span<const uint8_t> header, PictureInfo& info) {
  if (fileLength < MinPictureFileSize || header.size() < PictureHeaderSize(layout)) {
    RejectPicture(fileLength, info);
    return;
  }
  info.Remark.clear();
  switch (layout) {
    case PictureLayout::Gif: DecodeGif(header, info); break;
    case PictureLayout::Pcx: DecodePcx(header, info); break;
    case PictureLayout::Tga: DecodeTga(header, info); break;
    case PictureLayout::Bmp: DecodeBmp(header, info); break;
    case PictureLayout::Unknown: break;  // type and resolution stay as they are
  }
  info.Size = SizeField(fileLength);
}

void DecodePhoto(TPictureKind kind, THeaderBytes& bytes, PictureInfo& info) {
  const TPhotoFormat* format = nullptr;
  for (const TPhotoFormat& f : kPhotoFormats)
    if (f.kind == kind) format = &f;
  TPhotoHeader header;
  if (format == nullptr || !format->read(bytes, header)) {
    RejectPicture(bytes.FileLength(), info);
    return;
  }
  SetType(format->type, info);
  // As the 16-bit fields take them: the low halves, as for a bitmap.
  info.Width = static_cast<uint16_t>(header.width);
  info.Height = static_cast<uint16_t>(header.height);
  info.Colors = ColorsForExponent(header.bits);
  info.Remark.clear();
  info.Size = SizeField(bytes.FileLength());
}

namespace {

// The last component of a host path.
std::string_view HostNameOf(std::string_view hostPath) {
  const size_t slash = hostPath.rfind('/');
  return slash == std::string_view::npos ? hostPath : hostPath.substr(slash + 1);
}

}  // namespace

int AnalyzePicture(const std::string& path, PictureInfo& info, const TPictureTypes& types) {
  PictureLayout layout = PictureLayoutOf(path);
  // Only a photo needs the host name: an alias keeps three letters of its
  // extension.
  const bool mayBePhoto = layout == PictureLayout::Unknown && types.HasPhotos();
  std::string hostPath;
  dos::TBlockFile file;
  int rc = file.Open(path, dos::OpenMode::ReadOnly, mayBePhoto ? &hostPath : nullptr);
  if (rc != dos::dosOk) {
    RejectPicture(0, info);  // vanished or unreadable: its length is unknown
    return rc;
  }
  // The length seen by the open: the header is read from that same file.
  const uint64_t length = file.LengthAtOpen();
  if (mayBePhoto) {
    const std::optional<TPictureKind> kind = PhotoKindOfHostName(HostNameOf(hostPath));
    if (kind && types.Has(*kind)) {
      THeaderBytes bytes(length, [&file](uint64_t offset, uint8_t* out, size_t n) {
        return file.ReadAt(offset, out, n);
      });
      DecodePhoto(*kind, bytes, info);
      if (bytes.Error() != dos::dosOk) RejectPicture(length, info);
      file.Close();
      return bytes.Error();
    }
  }
  std::array<uint8_t, MaxPictureHeaderSize> header{};
  size_t wanted = length < MinPictureFileSize ? 0 : PictureHeaderSize(layout);
  if (wanted > 0 && (rc = file.ReadAt(0, header.data(), wanted)) != dos::dosOk) {
    RejectPicture(length, info);
    return rc;
  }
  DecodePicture(layout, length, std::span(header.data(), wanted), info);
  // Closing a file only read from loses nothing; the destructor would too.
  file.Close();
  return dos::dosOk;
}
