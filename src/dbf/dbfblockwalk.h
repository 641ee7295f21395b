// Walking the live records of a whole table in the blocks the engine reads
// ahead, without making each record current: the visit is handed a view of
// the record's bytes where they were read. For the commands that read every
// record of a catalogue and keep little of it (find, csv); a walk that
// changes the table, or wants the engine's current record, uses
// dbf/dbfwalk.h.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "dbf/dbf.h"
#include "dbf/dbflayout.h"

// The field bytes of one record, as the table lays them out. Good until the
// walk moves on or anything writes to the table.
struct TDbfRecordView {
  const TDbfTable* table = nullptr;
  const uint8_t* fieldBytes = nullptr;  // the first field's first byte
};

// The view of the table's current record (its RecordBuffer).
inline TDbfRecordView DbfCurrentRecordView(const TDbfTable& table) {
  return {&table, table.RecordBuffer.data()};
}

// Field fieldNumber (1 to FieldCount) of the record, with its blanks.
inline std::string_view DbfFieldBytesIn(const TDbfRecordView& record, int fieldNumber) {
  const TDbfFieldDef& field = record.table->Fields[fieldNumber];
  return {reinterpret_cast<const char*>(record.fieldBytes) + field.Offset, field.Length};
}

// The same without its trailing blanks, as DbfFieldTextAt gives it.
std::string_view DbfFieldTextIn(const TDbfRecordView& record, int fieldNumber);

// The records held in one read: count records from first on, each
// recordLength bytes from its deletion flag.
struct TDbfRecordBlock {
  int32_t first = 0, count = 0;
  const uint8_t* records = nullptr;
};

// Reads the records from n on (about 64 KiB of them) and says where they
// are; false when they cannot be read so, or when a record of this handle
// waits to be written (its bytes are not the file's yet).
bool DbfReadBlockFrom(TDbfTable& table, int32_t n, TDbfRecordBlock& block);

// Calls visit(n, view) for each live record of the table, first to last; a
// visit that returns bool ends the walk by returning false. A record the
// blocks do not hold is read alone through the engine and passed over,
// like a deleted one, when it cannot be read. The visit must not write to
// the table. True when the walk went through the whole table.
template <class Visit>
bool DbfForEachLiveInBlocks(TDbfTable& table, Visit&& visit) {
  auto call = [&](int32_t n, const TDbfRecordView& view) {
    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, int32_t, const TDbfRecordView&>, bool>) {
      return visit(n, view);
    } else {
      visit(n, view);
      return true;
    }
  };
  const size_t length = table.RecordLength;
  for (int32_t n = 1; n >= 1 && n <= table.RecordCount;) {
    TDbfRecordBlock block;
    if (!DbfReadBlockFrom(table, n, block)) {
      if (DbfGotoRecord(table, n) == TDbfRecordState::Live && !call(n, DbfCurrentRecordView(table))) return false;
      ++n;
      continue;
    }
    const uint8_t* record = block.records;
    for (int32_t i = 0; i < block.count; ++i, record += length) {
      if (*record == dbf::layout::DeletedFlag) continue;
      if (!call(block.first + i, TDbfRecordView{&table, record + dbf::layout::FlagSize})) return false;
    }
    n = block.first + block.count;
  }
  return true;
}
