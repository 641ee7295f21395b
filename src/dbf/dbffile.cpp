// Opening, creating and closing a table file: the header and the field
// descriptors.
#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "dbf/dbf.h"
#include "dbf/dbfhandle.h"
#include "dbf/dbflayout.h"
#include "dos/blockfile.h"
#include "dos/errors.h"

using namespace dbf;
using namespace dbf::layout;

static_assert(sizeof(DbfHeader) == HeaderSize);
static_assert(sizeof(DbfFieldDescriptor) == DescriptorSize);

namespace {

// Read and write; a file that may only be read (a CD, a write-protected card)
// is opened for reading only, so it can still be browsed.
int OpenTableFile(dos::TBlockFile& file, const std::string& name) {
  const int rc = file.Open(name, dos::OpenMode::ReadWrite);
  if (rc != dos::dosAccessDenied) return rc;
  dos::TBlockFile readOnly;
  if (readOnly.Open(name, dos::OpenMode::ReadOnly) != dos::dosOk) return rc;
  file = std::move(readOnly);
  return dos::dosOk;
}

// Takes the header and the descriptors into the handle. A header that the
// field table or the record buffer cannot hold is refused: its header length
// is below 33 or announces more than 50 fields, its fields do not fit its
// record length, or its record count does not fit RecordCount.
int ReadStructure(TDbfTable& table) {
  int rc = table.TableFile.ReadAt(0, DbfHeader.data(), HeaderSize);
  if (rc != dos::dosOk) return rc;
  const uint16_t headerLength = Get16(&DbfHeader[HeaderLengthAt]);
  const uint16_t recordLength = Get16(&DbfHeader[RecordLengthAt]);
  const uint32_t recordCount = Get32(&DbfHeader[RecordCountAt]);
  if (headerLength < MinHeaderLength) return dos::dosInvalidFormat;
  const size_t fieldCount = FieldCountFor(headerLength);
  if (fieldCount > DbfMaxFields || recordCount > INT32_MAX) return dos::dosInvalidFormat;

  std::array<uint8_t, DbfMaxFields * DescriptorSize> descriptors;
  if (fieldCount > 0) {
    rc = table.TableFile.ReadAt(FirstDescriptorAt, descriptors.data(), fieldCount * DescriptorSize);
    if (rc != dos::dosOk) return rc;
  }
  size_t offset = 0;
  for (size_t i = 1; i <= fieldCount; ++i) {
    std::copy_n(&descriptors[(i - 1) * DescriptorSize], DescriptorSize, DbfFieldDescriptor.begin());
    TDbfFieldDef& field = table.Fields[static_cast<int>(i)];
    size_t nameLength = 0;
    while (nameLength < MaxNameLength && DbfFieldDescriptor[NameAt + nameLength] != 0) ++nameLength;
    field.Name.assign(reinterpret_cast<const char*>(&DbfFieldDescriptor[NameAt]), nameLength);
    field.Type = static_cast<char>(DbfFieldDescriptor[TypeAt]);
    field.Length = DbfFieldDescriptor[LengthAt];
    field.Decimals = DbfFieldDescriptor[DecimalsAt];
    field.Offset = static_cast<uint16_t>(offset);
    offset += field.Length;
  }
  if (FlagSize + offset > recordLength) return dos::dosInvalidFormat;

  // A count beyond the records the file holds (a damaged or foreign header)
  // is taken as what it holds: appends then go where the file really ends,
  // and the header is put right when the table is written.
  uint64_t fileSize = 0;
  rc = table.TableFile.Size(fileSize);
  if (rc != dos::dosOk) return rc;
  const uint64_t held = fileSize > headerLength ? (fileSize - headerLength) / recordLength : 0;
  const uint32_t records = static_cast<uint32_t>(std::min<uint64_t>(recordCount, held));

  table.FieldCount = static_cast<uint16_t>(fieldCount);
  table.UpdateYear = DbfHeader[YearAt];
  table.UpdateMonth = DbfHeader[MonthAt];
  table.UpdateDay = DbfHeader[DayAt];
  table.RecordCount = static_cast<int32_t>(records);
  table.RecordLength = recordLength;
  table.DataStart = static_cast<uint16_t>(headerLength + 1);
  return dos::dosOk;
}

// Steps of DbfOpen once the file is open in the handle: on failure the handle
// is cleared (and the file closed).
void TakeOpenedTable(TDbfTable& table) {
  AttachWrites(table);
  int rc = ReadStructure(table);
  if (rc != dos::dosOk) {
    ClearHandle(table);
    DbfResult = static_cast<int16_t>(rc);
    return;
  }
  table.Modified = false;
  DbfEof = table.RecordCount == 0;
  AllocateBuffers(table);
  if (table.RecordCount != 0) rc = ReadRecord(table, 1);
  table.CurrentRecord = 1;
  DbfResult = static_cast<int16_t>(rc);
}

void OpenWith(TDbfTable& table, const std::string& fileName,
              int (*open)(dos::TBlockFile&, const std::string&)) {
  const std::string name = TableFileName(fileName);
  ClearHandle(table);
  dos::TBlockFile file;
  const int rc = open(file, name);
  if (rc != dos::dosOk) {
    DbfResult = static_cast<int16_t>(rc);
    return;
  }
  table.TableFile = std::move(file);
  TakeOpenedTable(table);
}

int OpenForReading(dos::TBlockFile& file, const std::string& name) {
  return file.Open(name, dos::OpenMode::ReadOnly);
}

// How the file of a new table is made: emptied once locked, or made afresh.
enum class TCreation { Locked, Fresh };

void CreateWith(TDbfTable& table, const std::string& fileName, TCreation how, const dos::TKeptFiles& kept) {
  const std::string name = TableFileName(fileName);
  ClearHandle(table, /*keepFields=*/true);
  if (table.FieldCount > DbfMaxFields) {
    DbfResult = dos::dosInvalidFormat;
    return;
  }
  dos::TBlockFile file;
  int created = how == TCreation::Fresh ? file.CreateFresh(name, kept) : file.CreateLocked(name, kept);
  // A file made afresh is locked from its first moment: no other program
  // can have it open yet, short of one racing for the name.
  if (created == dos::dosOk && how == TCreation::Fresh) created = file.Lock();
  if (created != dos::dosOk) {
    DbfResult = static_cast<int16_t>(created);
    return;
  }
  table.TableFile = std::move(file);
  AttachWrites(table);

  const size_t headerLength = HeaderLengthFor(table.FieldCount);
  size_t recordLength = FlagSize;
  for (int i = 1; i <= table.FieldCount; ++i) {
    TDbfFieldDef& field = table.Fields[i];
    if (field.Type == DateType) field.Length = DateLength;
    if (field.Type == LogicalType) field.Length = LogicalLength;
    if (field.Name.size() > MaxNameLength) field.Name.resize(MaxNameLength);
    field.Offset = static_cast<uint16_t>(recordLength - FlagSize);
    recordLength += field.Length;
  }

  DbfHeader.fill(0);
  DbfHeader[VersionAt] = VersionWritten;
  StampToday(DbfHeader.data());
  Put16(&DbfHeader[HeaderLengthAt], static_cast<uint16_t>(headerLength));
  Put16(&DbfHeader[RecordLengthAt], static_cast<uint16_t>(recordLength));

  // The whole empty file goes out in one write.
  std::vector<uint8_t> image(DbfHeader.begin(), DbfHeader.end());
  image.reserve(headerLength + 1);
  for (int i = 1; i <= table.FieldCount; ++i) {
    const TDbfFieldDef& field = table.Fields[i];
    DbfFieldDescriptor.fill(0);
    std::copy(field.Name.begin(), field.Name.end(), &DbfFieldDescriptor[NameAt]);
    DbfFieldDescriptor[TypeAt] = static_cast<uint8_t>(field.Type);
    DbfFieldDescriptor[LengthAt] = field.Length;
    if (field.Type == NumericType) DbfFieldDescriptor[DecimalsAt] = field.Decimals;
    image.insert(image.end(), DbfFieldDescriptor.begin(), DbfFieldDescriptor.end());
  }
  image.push_back(HeaderTerminator);
  image.push_back(EndOfFileMarker);
  const int rc = WriteTable(table, 0, image.data(), image.size());
  if (rc != dos::dosOk) {
    // A table cut short (disk full, write-protected medium) is no table:
    // the file made for it goes again, and the handle is closed.
    table.TableFile.Close();
    dos::DeleteFile(name);
    ClearHandle(table, /*keepFields=*/true);
    DbfResult = static_cast<int16_t>(rc);
    return;
  }

  table.UpdateYear = DbfHeader[YearAt];
  table.UpdateMonth = DbfHeader[MonthAt];
  table.UpdateDay = DbfHeader[DayAt];
  table.DataStart = static_cast<uint16_t>(headerLength + 1);
  table.RecordLength = static_cast<uint16_t>(recordLength);
  table.Modified = false;
  DbfEof = true;
  AllocateBuffers(table);
  table.RecordCount = 0;
  table.CurrentRecord = 1;
  DbfResult = static_cast<int16_t>(rc);
}

// The waiting record, then date and record count when the table was
// changed; the other header bytes stay as the file holds them. 0 or the
// first error.
int WriteBack(TDbfTable& table) {
  if (!table.TableFile.IsOpen()) return dos::dosOk;
  int rc = WritePending(table);
  if (!table.Modified) return rc;
  int header = table.TableFile.ReadAt(0, DbfHeader.data(), HeaderSize);
  if (header == dos::dosOk) {
    StampToday(DbfHeader.data());
    Put32(&DbfHeader[RecordCountAt], static_cast<uint32_t>(table.RecordCount));
    header = WriteTable(table, 0, DbfHeader.data(), HeaderSize);
  }
  return rc != dos::dosOk ? rc : header;
}

}  // namespace

void DbfOpen(TDbfTable& table, const std::string& fileName) { OpenWith(table, fileName, OpenTableFile); }

void DbfOpenReadOnly(TDbfTable& table, const std::string& fileName) {
  OpenWith(table, fileName, OpenForReading);
}

void DbfLock(TDbfTable& table) {
  const int rc = table.TableFile.Lock();
  if (rc != dos::dosOk) {
    DbfResult = static_cast<int16_t>(rc);
    return;
  }
  // The table as it was opened may be another program's before it let go:
  // its records count from the header as it is now that the lock is held.
  DbfReopen(table);
}

void DbfCreate(TDbfTable& table, const std::string& fileName, const dos::TKeptFiles& kept) {
  CreateWith(table, fileName, TCreation::Locked, kept);
}

void DbfCreateFresh(TDbfTable& table, const std::string& fileName, const dos::TKeptFiles& kept) {
  CreateWith(table, fileName, TCreation::Fresh, kept);
}

void DbfClose(TDbfTable& table) {
  int rc = WriteBack(table);
  if (table.TableFile.IsOpen()) {
    const int closed = table.TableFile.Close();
    if (rc == dos::dosOk) rc = closed;
  }
  ClearHandle(table);
  DbfResult = static_cast<int16_t>(rc);
}

void DbfReopen(TDbfTable& table) {
  if (!table.TableFile.IsOpen()) {
    ClearHandle(table);
    DbfResult = dos::dosInvalidHandle;
    return;
  }
  const int rc = WriteBack(table);
  dos::TBlockFile file = std::move(table.TableFile);
  ClearHandle(table);
  table.TableFile = std::move(file);
  TakeOpenedTable(table);
  if (rc != dos::dosOk && DbfResult == dos::dosOk) DbfResult = static_cast<int16_t>(rc);
}
