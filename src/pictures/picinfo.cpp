#include "pictures/picinfo.h"

#include <algorithm>
#include <array>
#include <utility>
#include <variant>
#include <vector>

#include "dos/blockfile.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "entry/catalogschema.h"
#include "pictures/classicheaders.h"
#include "pictures/headerbytes.h"
#include "pictures/fingerprint.h"
#include "pictures/photofacts.h"
#include "pictures/photoheaders.h"

namespace {

constexpr size_t MaxTypeLength = CatalogFieldWidth(CatalogField::Type);
// A table's type text stands whole in TYPE (a header may still lengthen it).
static_assert(std::ranges::all_of(kPictureTypes, [](const TPictureType& t) {
  return t.type.size() <= MaxTypeLength;
}));

// 2^n held in 16 bits: from 16 bits per pixel on the count no longer fits and
// the field is 0.
int32_t ColorsForExponent(unsigned exponent) {
  return exponent < 16 ? int32_t{1} << exponent : 0;
}

void SetType(std::string type, PictureInfo& info) {
  if (type.size() > MaxTypeLength) type.resize(MaxTypeLength);
  info.Type = std::move(type);
}

// The extension of a DOS path: from the last dot of the last component.
std::string_view ExtensionOf(std::string_view path) {
  const size_t nameStart = dos::DosNameStart(path);
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < nameStart) return {};
  return path.substr(dot);
}


}  // namespace

std::optional<TPictureKind> PictureLayoutOf(std::string_view path) {
  const std::string_view ext = ExtensionOf(path);
  for (const TPictureType& t : kPictureTypes)
    if (t.Classic() && HasExtension(t, ext)) return t.kind;
  return std::nullopt;
}

size_t PictureHeaderSize(std::optional<TPictureKind> layout) {
  const TPictureType* type = ClassicPictureType(layout);
  return type ? type->headerSize : 0;
}

namespace {

void ClearPhotoFacts(PictureInfo& info) {
  info.Taken.clear();
  info.Camera.clear();
  info.Orient = 0;
}

// The facts of the EXIF block where header places it: from the bytes the
// header read holds, else in one read of at most kMaxExifBlock.
void ReadExifOf(THeaderBytes& bytes, const TPhotoHeader& header, PictureInfo& info) {
  if (header.exifLength == 0 || !bytes.InFile(header.exifOffset, header.exifLength)) return;
  const size_t length = static_cast<size_t>(std::min<uint64_t>(header.exifLength, kMaxExifBlock));
  std::span<const uint8_t> block = bytes.Held(header.exifOffset, length);
  std::vector<uint8_t> read;
  if (block.empty()) {
    read.resize(length);
    if (bytes.ReadBeyond(header.exifOffset, read.data(), length) != dos::dosOk) return;
    block = read;
  }
  TPhotoFacts facts = ReadPhotoFacts(block);
  info.Taken = std::move(facts.Taken);
  info.Camera = std::move(facts.Camera);
  info.Orient = facts.Orient;
}

}  // namespace

void RejectPicture(uint64_t fileLength, PictureInfo& info) {
  ClearPhotoFacts(info);
  info.Type.clear();
  info.Size = fileLength;
  info.Width = 0;
  info.Height = 0;
  info.Colors = 0;
  info.Bits = 0;
  info.Remark = "Ungültige Datei"_cp;
}

void DecodePicture(std::optional<TPictureKind> layout, uint64_t fileLength,
                   std::span<const uint8_t> header, PictureInfo& info) {
  const TPictureType* type = ClassicPictureType(layout);
  if (fileLength < MinPictureFileSize || (type && header.size() < type->headerSize)) {
    RejectPicture(fileLength, info);
    return;
  }
  info.Remark.clear();
  ClearPhotoFacts(info);
  if (type) {
    TClassicHeader read;
    read.type = type->type;
    std::get<TClassicReader>(type->reader)(header.first(type->headerSize), read);
    SetType(std::move(read.type), info);
    info.Width = read.width;
    info.Height = read.height;
    info.Colors = ColorsForExponent(read.bits);
    info.Bits = read.bits;
  }  // else type and resolution stay as they are
  info.Size = fileLength;
}

void DecodePhoto(TPictureKind kind, THeaderBytes& bytes, PictureInfo& info, bool withExif) {
  const TPictureType& type = PictureTypeOf(kind);
  const TPhotoReader* read = std::get_if<TPhotoReader>(&type.reader);
  TPhotoHeader header;
  if (read == nullptr || !(*read)(bytes, header)) {
    RejectPicture(bytes.FileLength(), info);
    return;
  }
  SetType(std::string(type.type), info);
  ClearPhotoFacts(info);
  if (withExif) ReadExifOf(bytes, header, info);
  info.Width = header.width;
  info.Height = header.height;
  info.Colors = ColorsForExponent(header.bits);
  info.Bits = header.bits;
  info.Remark.clear();
  info.Size = bytes.FileLength();
}

namespace {

// The analysis of content that is not what its name (named) says: another
// photo type of types by its reader, or another classic one of types by its
// signature (HasClassicSignature); rejected when it is none of them. 0, or
// the error code of a failed read (the result then rejected).
int DecodeOtherContent(TPictureKind named, const TPictureTypes& types, uint64_t fileLength,
                       const THeaderBytes::TReader& read, PictureInfo& info, bool withExif) {
  for (const TPictureType& t : kPictureTypes) {
    if (t.Classic() || t.kind == named || !types.Has(t.kind)) continue;
    THeaderBytes bytes(fileLength, read);
    DecodePhoto(t.kind, bytes, info, withExif);
    if (bytes.Error() != dos::dosOk) {
      RejectPicture(fileLength, info);
      return bytes.Error();
    }
    if (!info.Type.empty()) return dos::dosOk;
  }
  std::array<uint8_t, kMaxPictureBlockSize> block{};
  const size_t got = static_cast<size_t>(std::min<uint64_t>(fileLength, block.size()));
  if (fileLength >= MinPictureFileSize) {
    if (const int rc = read(0, block.data(), got); rc != dos::dosOk) {
      RejectPicture(fileLength, info);
      return rc;
    }
    for (const TPictureType& t : kPictureTypes) {
      if (!t.Classic() || t.kind == named || !types.Has(t.kind) ||
          !HasClassicSignature(t.kind, std::span(block.data(), got)))
        continue;
      DecodePicture(t.kind, fileLength, std::span(block.data(), got), info);
      return dos::dosOk;
    }
  }
  RejectPicture(fileLength, info);
  return dos::dosOk;
}

}  // namespace

int DecodePhotoOfTypes(TPictureKind named, const TPictureTypes& types, uint64_t fileLength,
                       const THeaderBytes::TReader& read, PictureInfo& info, bool withExif) {
  // The named type first: the others are tried only for content that is not
  // what its name says.
  THeaderBytes bytes(fileLength, read);
  DecodePhoto(named, bytes, info, withExif);
  if (bytes.Error() != dos::dosOk) {
    RejectPicture(fileLength, info);
    return bytes.Error();
  }
  if (!info.Type.empty()) return dos::dosOk;
  return DecodeOtherContent(named, types, fileLength, read, info, withExif);
}

namespace {

// The last component of a host path.
std::string_view HostNameOf(std::string_view hostPath) {
  const size_t slash = hostPath.rfind('/');
  return slash == std::string_view::npos ? hostPath : hostPath.substr(slash + 1);
}

}  // namespace

namespace {

// The fingerprint's last piece, read behind the header; 0 or the read's error.
int AddPrint(dos::TBlockFile& file, uint64_t length, std::span<const uint8_t> head,
             PictureInfo& info) {
  std::vector<uint8_t> tail;
  if (const uint64_t at = PrintTailOffset(length); at != 0) {
    tail.resize(kPrintPart);
    if (int rc = file.ReadAt(at, tail.data(), tail.size()); rc != dos::dosOk) return rc;
  }
  info.Print = PrintTextOf(length, head, tail);
  return dos::dosOk;
}

}  // namespace

int AnalyzePicture(const std::string& path, PictureInfo& info, const TPictureTypes& types,
                   bool withFacts) {
  info.Print.clear();
  const std::optional<TPictureKind> layout = PictureLayoutOf(path);
  // Only a photo needs the host name: an alias keeps three letters of its
  // extension.
  const bool mayBePhoto = !layout && types.HasPhotos();
  std::string hostPath;
  dos::TBlockFile file;
  int rc = file.Open(path, dos::OpenMode::ReadOnly, mayBePhoto ? &hostPath : nullptr);
  if (rc != dos::dosOk) {
    RejectPicture(0, info);  // vanished or unreadable: its length is unknown
    return rc;
  }
  // The length seen by the open: the header is read from that same file.
  const uint64_t length = file.LengthAtOpen();
  const int64_t modified = file.ModifiedSeconds();
  // The fingerprint's first piece, read once: the header reads are served
  // from it where they fall inside.
  std::vector<uint8_t> head(withFacts ? PrintHeadSize(length) : 0);
  if (!head.empty() && (rc = file.ReadAt(0, head.data(), head.size())) != dos::dosOk) {
    RejectPicture(length, info);
    info.Modified = modified;
    return rc;
  }
  const THeaderBytes::TReader read = [&file, &head](uint64_t offset, uint8_t* out, size_t n) {
    if (offset <= head.size() && n <= head.size() - offset) {
      std::copy_n(head.data() + offset, n, out);
      return int{dos::dosOk};
    }
    return file.ReadAt(offset, out, n);
  };
  const auto finish = [&](int readRc) {
    info.Modified = modified;
    if (readRc == dos::dosOk && withFacts) readRc = AddPrint(file, length, head, info);
    if (readRc != dos::dosOk) {
      RejectPicture(length, info);
      info.Print.clear();
    }
    // Closing a file only read from loses nothing; the destructor would too.
    file.Close();
    return readRc;
  };
  if (mayBePhoto) {
    const std::optional<TPictureKind> kind = PhotoKindOfHostName(HostNameOf(hostPath));
    if (kind && types.Has(*kind)) 
      return finish(DecodePhotoOfTypes(*kind, types, length, read, info, withFacts));
  }
  std::array<uint8_t, MaxPictureHeaderSize> header{};
  size_t wanted = length < MinPictureFileSize ? 0 : PictureHeaderSize(layout);
  if (wanted > 0 && (rc = read(0, header.data(), wanted)) != dos::dosOk) return finish(rc);
  // Beside photo types, a classic name whose content is another type of
  // the scan's is read as that type (a PNG named .GIF); content of none of
  // them keeps the named reader, as without photo types.
  // A photo's header may be read from a file of under 128 bytes.
  if (layout && types.HasPhotos() && !HasClassicSignature(*layout, std::span(header.data(), wanted))) {
    PictureInfo other;
    rc = DecodeOtherContent(*layout, types, length, read, other, withFacts);
    if (rc != dos::dosOk || !other.Type.empty()) {
      info = std::move(other);
      return finish(rc);
    }
  }
  DecodePicture(layout, length, std::span(header.data(), wanted), info);
  return finish(dos::dosOk);
}
