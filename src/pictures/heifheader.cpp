// HEIF and AVIF: ISO base media boxes. The ftyp box names the brands; the
// meta box names the primary item (pitm) and associates properties with items
// (iprp: ipma into the list ipco). The primary item's ispe gives the size and
// its pixi the bits per channel. The primary item need not be the first:
// a phone's picture is a grid whose tiles have sizes of their own.
#include <array>
#include <span>

#include "pictures/photoheaders.h"

namespace {

constexpr uint32_t FourCc(const char (&tag)[5]) {
  return uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 |
         uint32_t(uint8_t(tag[2])) << 8 | uint8_t(tag[3]);
}

constexpr uint32_t kFtyp = FourCc("ftyp"), kMeta = FourCc("meta"), kPitm = FourCc("pitm"),
                   kIprp = FourCc("iprp"), kIpco = FourCc("ipco"), kIpma = FourCc("ipma"),
                   kIspe = FourCc("ispe"), kPixi = FourCc("pixi"), kIinf = FourCc("iinf"),
                   kInfe = FourCc("infe"), kIloc = FourCc("iloc"), kExifItem = FourCc("Exif");

constexpr std::array<uint32_t, 12> kHeifBrands = {
    FourCc("heic"), FourCc("heix"), FourCc("hevc"), FourCc("hevx"), FourCc("heim"), FourCc("heis"),
    FourCc("hevm"), FourCc("hevs"), FourCc("mif1"), FourCc("msf1"), FourCc("mif2"), FourCc("miaf")};
constexpr std::array<uint32_t, 2> kAvifBrands = {FourCc("avif"), FourCc("avis")};

// Box header: 32-bit size and type; size 1: a 64-bit size follows; size 0:
// the box runs to the end of what holds it.
constexpr size_t kBoxHeaderSize = 8, kLargeSizeSize = 8;
constexpr uint64_t kSizeToEnd = 0, kSizeIsLarge = 1;
// A full box starts its body with a version byte and 24 bits of flags.
constexpr size_t kFullBoxHeaderSize = 4;
// ftyp: major brand, minor version, compatible brands.
constexpr size_t kMajorBrand = 0, kCompatibleBrands = 8, kBrandSize = 4;
// pitm and ipma: item IDs of 16 bits in version 0, of 32 after it.
constexpr size_t kSmallItemId = 2, kLargeItemId = 4;
// ipma: an entry count, then per entry the item, the number of its
// associations and each association: an essential bit and the property's
// index (7 bits, or 15 with the flag).
constexpr size_t kEntryCountSize = 4, kAssociationCountSize = 1;
constexpr size_t kSmallAssociation = 1, kLargeAssociation = 2;
constexpr uint32_t kIpmaLargeIndexFlag = 0x000001;
constexpr uint32_t kEssentialBit16 = 0x8000, kEssentialBit8 = 0x80;
// ispe: width and height of 32 bits; pixi: a channel count and each
// channel's bits, one byte each.
constexpr size_t kDimensionSize = 4, kChannelCountSize = 1, kChannelBitsSize = 1;
constexpr uint32_t kBitsWithoutPixi = 24;
constexpr size_t kMaxAssociations = 255;  // the count is 8-bit

struct TBox {
  uint32_t type = 0;
  uint64_t body = 0;  // first byte after the header
  uint64_t end = 0;   // one past the last byte
};

// The box at offset inside a container ending at limit; false when its
// header is cut or its size is smaller than its header or passes the container.
bool ReadBox(THeaderBytes& bytes, uint64_t offset, uint64_t limit, TBox& box) {
  if (offset >= limit || limit - offset < kBoxHeaderSize) return false;
  std::span<const uint8_t> h = bytes.At(offset, kBoxHeaderSize);
  if (h.empty()) return false;
  uint64_t size = Be32(h, 0);
  uint64_t header = kBoxHeaderSize;
  if (size == kSizeIsLarge) {
    std::span<const uint8_t> large = bytes.At(offset + kBoxHeaderSize, kLargeSizeSize);
    if (large.empty()) return false;
    size = Be64(large, 0);
    header += kLargeSizeSize;
  } else if (size == kSizeToEnd) {
    size = limit - offset;
  }
  if (size < header || size > limit - offset) return false;
  box = {Be32(h, 4), offset + header, offset + size};
  return true;
}

// The first box of a type among those from first to end; false when there is
// none or a box on the way is broken.
bool FindBox(THeaderBytes& bytes, uint64_t first, uint64_t end, uint32_t type, TBox& found) {
  for (uint64_t at = first; at < end; at = found.end) {
    if (!ReadBox(bytes, at, end, found)) return false;
    if (found.type == type) return true;
  }
  return false;
}

// Fields of a box's body, read in order and never past its end.
class TFields {
 public:
  TFields(THeaderBytes& bytes, uint64_t at, uint64_t end) : bytes_(bytes), at_(at), end_(end) {}
  bool Read(size_t size, uint32_t& value) {
    if (at_ > end_ || end_ - at_ < size) return false;
    std::span<const uint8_t> b = bytes_.At(at_, size);
    if (b.empty()) return false;
    value = size == 1 ? b[0] : size == 2 ? Be16(b, 0) : Be32(b, 0);
    at_ += size;
    return true;
  }

 private:
  THeaderBytes& bytes_;
  uint64_t at_, end_;
};

template <size_t N>
bool Contains(const std::array<uint32_t, N>& brands, uint32_t brand) {
  for (uint32_t b : brands)
    if (b == brand) return true;
  return false;
}

bool HasBrand(THeaderBytes& bytes, const TBox& ftyp, bool avif) {
  auto fits = [avif](uint32_t brand) {
    return avif ? Contains(kAvifBrands, brand) : Contains(kHeifBrands, brand);
  };
  TFields major(bytes, ftyp.body + kMajorBrand, ftyp.end);
  uint32_t brand = 0;
  if (!major.Read(kBrandSize, brand)) return false;
  if (fits(brand)) return true;
  TFields compatible(bytes, ftyp.body + kCompatibleBrands, ftyp.end);
  while (compatible.Read(kBrandSize, brand))
    if (fits(brand)) return true;
  return false;
}

// The version byte and flags of a full box.
bool ReadFullBoxHeader(TFields& fields, uint32_t& version, uint32_t& flags) {
  uint32_t word = 0;
  if (!fields.Read(kFullBoxHeaderSize, word)) return false;
  version = word >> 24;
  flags = word & 0xFFFFFF;
  return true;
}

struct TAssociations {
  std::array<uint32_t, kMaxAssociations> index{};  // 1-based, into ipco
  size_t count = 0;
};

// The property indices ipma gives the item; false when the box is broken.
bool ReadAssociations(THeaderBytes& bytes, const TBox& ipma, uint32_t item, TAssociations& out) {
  TFields fields(bytes, ipma.body, ipma.end);
  uint32_t version = 0, flags = 0, entries = 0;
  if (!ReadFullBoxHeader(fields, version, flags) || !fields.Read(kEntryCountSize, entries))
    return false;
  const size_t idSize = version < 1 ? kSmallItemId : kLargeItemId;
  const bool large = flags & kIpmaLargeIndexFlag;
  for (uint32_t e = 0; e < entries; ++e) {
    uint32_t id = 0, count = 0;
    if (!fields.Read(idSize, id) || !fields.Read(kAssociationCountSize, count)) return false;
    for (uint32_t a = 0; a < count; ++a) {
      uint32_t value = 0;
      if (!fields.Read(large ? kLargeAssociation : kSmallAssociation, value)) return false;
      if (id == item && out.count < kMaxAssociations)
        out.index[out.count++] = value & ~(large ? kEssentialBit16 : kEssentialBit8);
    }
    if (id == item) return true;
  }
  return true;
}

bool IsAssociated(const TAssociations& associations, uint32_t index) {
  for (size_t i = 0; i < associations.count; ++i)
    if (associations.index[i] == index) return true;
  return false;
}

// iinf: an entry count (16 bits in version 0), then infe boxes; an infe of
// version 2 or 3 names its item (16 or 32 bits), a protection index and
// the item's type.
constexpr size_t kSmallCount = 2, kLargeCount = 4, kProtectionIndexSize = 2, kItemTypeSize = 4;
// iloc: the sizes of offsets, lengths, base offsets and indices in nibbles;
// per item its ID, in version 1 and 2 a construction method (0: in the
// file), a data reference, a base offset and the extents.
constexpr size_t kNibbleBytes = 2, kConstructionSize = 2, kDataReferenceSize = 2,
                 kExtentCountSize = 2;
constexpr uint32_t kConstructionMask = 0xF, kInFile = 0;
// The Exif item's data starts with the offset of the TIFF header behind it.
constexpr size_t kTiffOffsetSize = 4;

// A field of 0, 4 or 8 bytes, as iloc sizes them.
bool ReadSized(TFields& fields, uint32_t size, uint64_t& value) {
  uint32_t high = 0, low = 0;
  switch (size) {
    case 0: value = 0; return true;
    case 4: if (!fields.Read(4, low)) return false; value = low; return true;
    case 8:
      if (!fields.Read(4, high) || !fields.Read(4, low)) return false;
      value = uint64_t{high} << 32 | low;
      return true;
    default: return false;
  }
}

// The ID of the first item of type Exif.
bool FindExifItem(THeaderBytes& bytes, const TBox& iinf, uint32_t& item) {
  TFields fields(bytes, iinf.body, iinf.end);
  uint32_t version = 0, flags = 0, entries = 0;
  if (!ReadFullBoxHeader(fields, version, flags) ||
      !fields.Read(version == 0 ? kSmallCount : kLargeCount, entries))
    return false;
  const uint64_t first = iinf.body + kFullBoxHeaderSize + (version == 0 ? kSmallCount : kLargeCount);
  TBox infe;
  for (uint64_t at = first; at < iinf.end; at = infe.end) {
    if (!ReadBox(bytes, at, iinf.end, infe)) return false;
    if (infe.type != kInfe) continue;
    TFields entry(bytes, infe.body, infe.end);
    uint32_t id = 0, protection = 0, type = 0;
    if (!ReadFullBoxHeader(entry, version, flags) || version < 2 ||
        !entry.Read(version == 2 ? kSmallItemId : kLargeItemId, id) ||
        !entry.Read(kProtectionIndexSize, protection) || !entry.Read(kItemTypeSize, type))
      continue;
    if (type == kExifItem) {
      item = id;
      return true;
    }
  }
  return false;
}

// Where iloc puts the first extent of item in the file.
bool LocateItem(THeaderBytes& bytes, const TBox& iloc, uint32_t item, uint64_t& offset,
                uint64_t& length) {
  TFields fields(bytes, iloc.body, iloc.end);
  uint32_t version = 0, flags = 0, sizes = 0, count = 0;
  if (!ReadFullBoxHeader(fields, version, flags) || version > 2 ||
      !fields.Read(kNibbleBytes, sizes) || !fields.Read(version < 2 ? kSmallCount : kLargeCount, count))
    return false;
  const uint32_t offsetSize = sizes >> 12 & 0xF, lengthSize = sizes >> 8 & 0xF,
                 baseSize = sizes >> 4 & 0xF, indexSize = version > 0 ? sizes & 0xF : 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t id = 0, construction = 0, reference = 0, extents = 0;
    uint64_t base = 0;
    if (!fields.Read(version < 2 ? kSmallItemId : kLargeItemId, id)) return false;
    if (version > 0 && !fields.Read(kConstructionSize, construction)) return false;
    if (!fields.Read(kDataReferenceSize, reference) || !ReadSized(fields, baseSize, base) ||
        !fields.Read(kExtentCountSize, extents))
      return false;
    for (uint32_t e = 0; e < extents; ++e) {
      uint64_t index = 0, extentOffset = 0, extentLength = 0;
      if (!ReadSized(fields, indexSize, index) || !ReadSized(fields, offsetSize, extentOffset) ||
          !ReadSized(fields, lengthSize, extentLength))
        return false;
      if (id == item && e == 0) {
        if ((construction & kConstructionMask) != kInFile || reference != 0 ||
            extentOffset > UINT64_MAX - base)
          return false;
        offset = base + extentOffset;
        length = extentLength;
        return bytes.InFile(offset, length);
      }
    }
  }
  return false;
}

// The EXIF block of the Exif item, from the TIFF header its data points to.
void FindExif(THeaderBytes& bytes, const TBox& meta, TPhotoHeader& header) {
  const uint64_t children = meta.body + kFullBoxHeaderSize;
  TBox iinf, iloc;
  uint32_t item = 0;
  uint64_t offset = 0, length = 0;
  if (!FindBox(bytes, children, meta.end, kIinf, iinf) || !FindExifItem(bytes, iinf, item) ||
      !FindBox(bytes, children, meta.end, kIloc, iloc) ||
      !LocateItem(bytes, iloc, item, offset, length) || length < kTiffOffsetSize)
    return;
  std::span<const uint8_t> skip = bytes.At(offset, kTiffOffsetSize);
  if (skip.empty()) return;
  const uint64_t tiff = Be32(skip, 0);
  if (tiff > length - kTiffOffsetSize) return;
  header.exifOffset = offset + kTiffOffsetSize + tiff;
  header.exifLength = length - kTiffOffsetSize - tiff;
}

// The boxes of either kind; only the brands differ.
bool ReadIsoHeader(THeaderBytes& bytes, bool avif, TPhotoHeader& header) {
  const uint64_t fileEnd = bytes.FileLength();
  TBox ftyp, meta, pitm, iprp, ipco;
  if (!ReadBox(bytes, 0, fileEnd, ftyp) || ftyp.type != kFtyp || !HasBrand(bytes, ftyp, avif))
    return false;
  if (!FindBox(bytes, ftyp.end, fileEnd, kMeta, meta)) return false;
  const uint64_t metaChildren = meta.body + kFullBoxHeaderSize;
  if (!FindBox(bytes, metaChildren, meta.end, kPitm, pitm) ||
      !FindBox(bytes, metaChildren, meta.end, kIprp, iprp) ||
      !FindBox(bytes, iprp.body, iprp.end, kIpco, ipco))
    return false;

  TFields pitmFields(bytes, pitm.body, pitm.end);
  uint32_t version = 0, flags = 0, primary = 0;
  if (!ReadFullBoxHeader(pitmFields, version, flags) ||
      !pitmFields.Read(version == 0 ? kSmallItemId : kLargeItemId, primary))
    return false;

  // ipma may come in several boxes; all of them are read.
  TAssociations associations;
  TBox ipma;
  for (uint64_t at = iprp.body; at < iprp.end; at = ipma.end) {
    if (!ReadBox(bytes, at, iprp.end, ipma)) return false;
    if (ipma.type == kIpma && !ReadAssociations(bytes, ipma, primary, associations)) return false;
  }

  bool haveSize = false, haveBits = false;
  uint32_t bits = 0;
  TBox property;
  uint32_t index = 1;
  for (uint64_t at = ipco.body; at < ipco.end; at = property.end, ++index) {
    if (!ReadBox(bytes, at, ipco.end, property)) return false;
    if (!IsAssociated(associations, index)) continue;
    TFields fields(bytes, property.body, property.end);
    if (property.type == kIspe && !haveSize) {
      if (!ReadFullBoxHeader(fields, version, flags) ||
          !fields.Read(kDimensionSize, header.width) || !fields.Read(kDimensionSize, header.height))
        return false;
      haveSize = true;
    } else if (property.type == kPixi && !haveBits) {
      uint32_t channels = 0;
      if (!ReadFullBoxHeader(fields, version, flags) || !fields.Read(kChannelCountSize, channels))
        return false;
      for (uint32_t c = 0; c < channels; ++c) {
        uint32_t channelBits = 0;
        if (!fields.Read(kChannelBitsSize, channelBits)) return false;
        bits += channelBits;
      }
      haveBits = true;
    }
  }
  if (!haveSize) return false;
  header.bits = haveBits ? bits : kBitsWithoutPixi;
  FindExif(bytes, meta, header);
  return true;
}

}  // namespace

bool ReadHeifHeader(THeaderBytes& bytes, TPhotoHeader& header) {
  return ReadIsoHeader(bytes, false, header);
}

bool ReadAvifHeader(THeaderBytes& bytes, TPhotoHeader& header) {
  return ReadIsoHeader(bytes, true, header);
}
