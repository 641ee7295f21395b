// The table engine: record-at-a-time access to one table file per handle.
// A handle is a plain record with free operations; every operation reports its
// outcome in the engine-wide status word DbfResult and never shows anything.
// Values and names are CP437 bytes.
#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/blockfile.h"

inline constexpr int DbfMaxFields = 50;

// DbfResult values of the engine itself; a positive value is the error code
// of the file operation that failed (dos/errors.h).
enum : int16_t {
  dbfOk = 0,
  dbfRecordOutOfRange = -1,
  dbfFieldNotFound = -2,
  dbfNoCurrentRecord = -3,
};

struct TDbfFieldDef {
  std::string Name;  // at most 10 characters
  char Type = 0;     // 'C', 'N', 'D', 'L' or another byte of a foreign file
  uint8_t Length = 0;
  uint8_t Decimals = 0;
  uint16_t Offset = 0;  // first byte in RecordBuffer
};

// The field table, numbered from 1 like the fields of a record.
class TDbfFieldTable {
 public:
  TDbfFieldDef& operator[](int number) {
    assert(number >= 1 && number <= DbfMaxFields);
    return entries_[number - 1];
  }
  const TDbfFieldDef& operator[](int number) const {
    assert(number >= 1 && number <= DbfMaxFields);
    return entries_[number - 1];
  }

 private:
  std::array<TDbfFieldDef, DbfMaxFields> entries_{};
};

struct TDbfTable {
  uint16_t FieldCount = 0;
  TDbfFieldTable Fields;
  dos::TBlockFile TableFile;
  uint8_t UpdateYear = 0;  // header date as read: year - 1900, month, day
  uint8_t UpdateMonth = 0;
  uint8_t UpdateDay = 0;
  int32_t RecordCount = 0;    // deleted records included
  int32_t CurrentRecord = 0;  // from 1
  uint16_t DataStart = 0;     // file offset of record 1's first field byte
  uint16_t RecordLength = 0;  // deletion flag included
  std::vector<uint8_t> RecordBuffer;  // field bytes of the current record
  bool Modified = false;              // the header is rewritten at close
};

// Engine-wide state, shared by all handles.
extern int16_t DbfResult;
extern bool DbfEof;
extern uint16_t DbfFieldIndex;
extern std::array<uint8_t, 32> DbfHeader;           // scratch of open, create, close
extern std::array<uint8_t, 32> DbfFieldDescriptor;  // scratch of open, create

// Opens an existing table for reading and writing, or for reading only when
// the file may not be written (writes then fail with access denied). A name
// without any '.' gets ".dbf". On failure the handle is left cleared.
void DbfOpen(TDbfTable& table, const std::string& fileName);
// Creates (or truncates) a table with the caller's fields 1 to FieldCount;
// fills in their offsets and the corrected lengths of D and L fields.
void DbfCreate(TDbfTable& table, const std::string& fileName);
// Brings the header's date and record count up to date when the table was
// changed, closes the file and leaves a cleared handle.
void DbfClose(TDbfTable& table);

void DbfGoto(TDbfTable& table, int32_t recordNumber);
void DbfSkip(TDbfTable& table);
// Appends a live record of blanks and makes it current; the header's record
// count is written at once, so the record survives a crash before close.
void DbfAppendBlank(TDbfTable& table);
void DbfDelete(TDbfTable& table);
// Reads the flag from the file, so a delete after the record was read counts.
bool DbfIsDeleted(TDbfTable& table);

// Names are cut to 10 characters and compared exactly.
std::string DbfGetField(const TDbfTable& table, std::string_view fieldName);
// Writes the value, cut or blank-padded to the field's length, at once.
// RecordBuffer is not updated: read the record again to see the new value.
void DbfSetField(TDbfTable& table, std::string_view fieldName, std::string_view value);

void DbfFindField(const TDbfTable& table, std::string_view fieldName);
void DbfSetDeleteFlag(TDbfTable& table, char flag);
