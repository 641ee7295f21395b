#include "dbf/dbfhandle.h"

#include <algorithm>
#include <cassert>

#include "dbf/dbflayout.h"
#include "dos/clock.h"
#include "dos/errors.h"

namespace dbf {

std::string TableFileName(const std::string& name) {
  if (name.find('.') != std::string::npos) return name;
  return name + ".dbf";
}

void ClearHandle(TDbfTable& table, bool keepFields) {
  table.TableFile = dos::TBlockFile();
  if (!keepFields) {
    table.FieldCount = 0;
    table.Fields = TDbfFieldTable();
  }
  table.UpdateYear = table.UpdateMonth = table.UpdateDay = 0;
  table.RecordCount = 0;
  table.CurrentRecord = 0;
  table.DataStart = 0;
  table.RecordLength = 0;
  std::vector<uint8_t>().swap(table.RecordBuffer);
  table.Modified = false;
  std::vector<uint8_t>().swap(table.PendingBytes);
  table.PendingRecord = 0;
  table.PendingAppended = false;
}

bool RefuseWrite(const TDbfTable& table) {
  if (!table.TableFile.IsReadOnly()) return false;
  DbfResult = dos::dosAccessDenied;
  return true;
}

void StampToday(uint8_t* header) {
  const dos::TDateTime now = dos::Clock().Now();
  header[layout::YearAt] = static_cast<uint8_t>(now.year - layout::YearBase);
  header[layout::MonthAt] = static_cast<uint8_t>(now.month);
  header[layout::DayAt] = static_cast<uint8_t>(now.day);
}

int ReadRecord(TDbfTable& table, int32_t n) {
  if (table.RecordLength <= layout::FlagSize) return dos::dosOk;  // no field bytes
  const size_t fieldBytes = table.RecordLength - layout::FlagSize;
  assert(table.RecordBuffer.size() >= fieldBytes);
  const int rc = table.TableFile.ReadAt(layout::FieldBytesAt(table.DataStart, table.RecordLength, n),
                                        table.RecordBuffer.data(), fieldBytes);
  if (rc != dos::dosOk) std::fill(table.RecordBuffer.begin(), table.RecordBuffer.end(), layout::Blank);
  return rc;
}

}  // namespace dbf
