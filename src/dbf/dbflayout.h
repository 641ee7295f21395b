// The bytes of a table file, in one place: the header, the field descriptors,
// the header terminator, the records and the end-of-file marker. Numbers in
// the file are unsigned little-endian.
#pragma once
#include <cstddef>
#include <cstdint>

namespace dbf::layout {

// Header, at file offset 0.
inline constexpr size_t HeaderSize = 32;
inline constexpr size_t VersionAt = 0;
inline constexpr uint8_t VersionWritten = 3;  // no memo file
inline constexpr size_t YearAt = 1;           // year - 1900, low 8 bits
inline constexpr size_t MonthAt = 2;
inline constexpr size_t DayAt = 3;
inline constexpr size_t RecordCountAt = 4;    // 32 bits
inline constexpr size_t RecordCountSize = 4;
inline constexpr size_t HeaderLengthAt = 8;   // 16 bits
inline constexpr size_t RecordLengthAt = 10;  // 16 bits
inline constexpr int YearBase = 1900;

// Field descriptors follow the header, one per field.
inline constexpr size_t DescriptorSize = 32;
inline constexpr size_t FirstDescriptorAt = HeaderSize;
inline constexpr size_t NameAt = 0;
inline constexpr size_t MaxNameLength = 10;  // byte 10 stays zero
inline constexpr size_t TypeAt = 11;
inline constexpr size_t LengthAt = 16;
inline constexpr size_t DecimalsAt = 17;

// Header length = header + descriptors + terminator; it is also the offset
// of record 1's deletion flag.
inline constexpr uint8_t HeaderTerminator = 0x0D;
inline constexpr size_t TerminatorSize = 1;
inline constexpr size_t MinHeaderLength = HeaderSize + TerminatorSize;  // 33

inline constexpr size_t HeaderLengthFor(size_t fieldCount) {
  return HeaderSize + fieldCount * DescriptorSize + TerminatorSize;
}
inline constexpr size_t FieldCountFor(size_t headerLength) {
  return (headerLength - MinHeaderLength) / DescriptorSize;
}

// Records: a deletion flag, then the field bytes without separators.
inline constexpr size_t FlagSize = 1;
inline constexpr uint8_t LiveFlag = ' ';
inline constexpr uint8_t DeletedFlag = '*';
inline constexpr uint8_t Blank = ' ';
inline constexpr uint8_t EndOfFileMarker = 0x1A;

// Field types the writer treats specially.
inline constexpr char NumericType = 'N';
inline constexpr char DateType = 'D';
inline constexpr char LogicalType = 'L';
inline constexpr uint8_t DateLength = 8;
inline constexpr uint8_t LogicalLength = 1;

// Positions of record n (from 1), given DataStart (header length + 1, the
// first field byte of record 1) and the record length.
inline constexpr uint64_t FieldBytesAt(uint16_t dataStart, uint16_t recordLength, int64_t n) {
  return dataStart + static_cast<uint64_t>(n - 1) * recordLength;
}
inline constexpr uint64_t FlagAt(uint16_t dataStart, uint16_t recordLength, int64_t n) {
  return FieldBytesAt(dataStart, recordLength, n) - FlagSize;
}

inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace dbf::layout
