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

#include "dbf/dbfreadahead.h"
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
  // The current record as it is to be written once it is complete: its
  // flag, its field bytes and the end-of-file marker behind it. Field
  // changes collect here, apart from RecordBuffer, which keeps the record as
  // read; PendingRecord is 0 while nothing waits.
  std::vector<uint8_t> PendingBytes;
  int32_t PendingRecord = 0;
  bool PendingAppended = false;  // a new record, not in the file yet
  dbf::TReadAhead ReadAhead;     // records read ahead of the caller
};

// Engine-wide state, shared by all handles.
extern int16_t DbfResult;
extern bool DbfEof;
extern uint16_t DbfFieldIndex;
extern std::array<uint8_t, 32> DbfHeader;           // scratch of open, create, close
extern std::array<uint8_t, 32> DbfFieldDescriptor;  // scratch of open, create

// A record is written whole, in one positioned write, once it is complete:
// field changes wait in the handle until another record is made current
// (DbfGoto, DbfSkip, DbfAppendBlank), the table is closed, or the caller says
// so (DbfFlush). An appended record is counted in the header only once all
// its bytes are in the file, so a program killed at any moment leaves every
// record complete or absent. The count goes through the mapped first page of
// the file where there is one (dos::TBlockFile::WriteHeadAt): a stored
// record then costs one write call.
//
// A walk from record to record, forwards or backwards, reads the records
// ahead of it in blocks (dbf/dbfreadahead.h); a write to the file through
// any handle of this program makes every handle read it again.

// Opens an existing table for reading and writing, or for reading only when
// the file may not be written (writes then fail with access denied). A name
// without any '.' gets ".dbf". On failure the handle is left cleared. No lock
// is taken (DbfLock).
void DbfOpen(TDbfTable& table, const std::string& fileName);
// Opens an existing table for reading only, without a lock: every write is
// refused with access denied. For tables that are only read (an import's
// source).
void DbfOpenReadOnly(TDbfTable& table, const std::string& fileName);
// Takes the lock on the open table's file, held until it is closed: exclusive
// when it is open for writing, shared when only for reading. DbfResult 0, or
// dosLockViolation when another program (or another handle) holds it. Where
// the file system keeps no locks, the lock file beside it does their work
// (dos/lockfile.h). Once held, the table is read afresh from its header (as
// DbfReopen), so what another program wrote before it let go is counted.
void DbfLock(TDbfTable& table);
// Creates (or truncates) a table with the caller's fields 1 to FieldCount;
// fills in their offsets and the corrected lengths of D and L fields. The
// table is locked before an existing file is emptied: a file another program
// holds is left as it is (dosLockViolation). A name that is a symbolic link is
// refused (dosAccessDenied), and so is a file that kept names, asked about
// the file opened under the name before anything is locked or emptied
// (dos::TBlockFile::Create).
void DbfCreate(TDbfTable& table, const std::string& fileName, const dos::TKeptFiles& kept = {});
// The same for a work table with a fixed name: whatever stands under the name
// (a stale file, a link, a FIFO) is removed first, never a link's target, and
// the table is made anew, exclusively, without following a link, and locked.
void DbfCreateFresh(TDbfTable& table, const std::string& fileName, const dos::TKeptFiles& kept = {});
// Writes the record waiting to be written, if any. DbfResult 0 or the error
// code; a record that could not be written is dropped (an appended one is
// then not in the table: RecordCount as before, no current record).
void DbfFlush(TDbfTable& table);
// Brings the header's date and record count up to date when the table was
// changed, closes the file and leaves a cleared handle.
void DbfClose(TDbfTable& table);
// What DbfClose and then DbfOpen would do, without letting go of the file or
// its lock: the table read afresh from its header, record 1 current.
void DbfReopen(TDbfTable& table);

// Make another record current; the waiting record is written first. Its
// failure is reported in DbfResult, the move is made all the same.
void DbfGoto(TDbfTable& table, int32_t recordNumber);
void DbfSkip(TDbfTable& table);
// Appends a live record of blanks and makes it current. It goes into the
// file, and the header's record count is brought up to date at once, when it
// is complete (see above).
void DbfAppendBlank(TDbfTable& table);
// Appends count whole records (each RecordLength bytes: its flag, then its
// field bytes in file order) behind the last, in one write with the
// end-of-file marker, and counts them in the header once all are in the
// file; the record waiting to be written goes first. The first record's flag
// goes last, so the old marker hides the block until it is whole. For
// tables filled in bulk (a pack's work table): none of them is current
// afterwards (CurrentRecord 0). DbfResult 0 or the error code; on failure
// none of them is in the table.
void DbfAppendRecords(TDbfTable& table, const uint8_t* records, int32_t count);
// Marks the current record deleted: in the file at once, or, for a record
// appended and not yet written, in the record that waits.
void DbfDelete(TDbfTable& table);
// Reads the flag from the file, so a delete after the record was read counts
// (from the waiting record while an appended one is not yet written, and
// from the records read ahead while nothing was written to the file since).
bool DbfIsDeleted(TDbfTable& table);
// DbfGoto and DbfIsDeleted in one, for walks (dbf/dbfwalk.h): Unreadable
// when the record or its flag cannot be read (DbfResult holds the error).
enum class TDbfRecordState : uint8_t { Live, Deleted, Unreadable };
TDbfRecordState DbfGotoRecord(TDbfTable& table, int32_t n);

// Names are cut to 10 characters and compared exactly.
std::string DbfGetField(const TDbfTable& table, std::string_view fieldName);
// The same value without a copy: good until another record is made current
// or the table is closed.
std::string_view DbfFieldText(const TDbfTable& table, std::string_view fieldName);
// The value of field number fieldNumber (1 to FieldCount), as DbfFieldText
// gives it: for walks over every field in record order, and for tables of
// other making whose field names repeat. DbfResult -2 for a number outside.
std::string_view DbfFieldTextAt(const TDbfTable& table, int fieldNumber);
// Sets the value, cut or blank-padded to the field's length, in the record
// that waits to be written. RecordBuffer is not updated: read the record
// again to see the new value.
void DbfSetField(TDbfTable& table, std::string_view fieldName, std::string_view value);
// The same for field number fieldNumber (1 to FieldCount), as DbfFieldTextAt
// reads it. DbfResult -2 for a number outside.
void DbfSetFieldAt(TDbfTable& table, int fieldNumber, std::string_view value);

void DbfFindField(const TDbfTable& table, std::string_view fieldName);
void DbfSetDeleteFlag(TDbfTable& table, char flag);
