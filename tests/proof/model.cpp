/*
 * Keeps catalogues in memory as records in table order, turned from and into dialog order as
 * Append stores them and FindMatch reads them. Load and Create choose the open file, on which the
 * listing, counting and searching then work. A record's number is its index plus one, and deleted
 * records keep theirs until they are erased. Append leaves the status text as it was, so callers
 * refresh it through CountStatus.
 */
#include "proof/model.h"

#include <algorithm>

namespace proof {

TStoredRecord RecordOf(const TDialogValues& values) {
  TStoredRecord record;
  for (int i = 0; i < kFieldCount; ++i) {
    // The orders differ: SIZE is dialog value 2 but table field 4.
    const int t = kTableIndexOfDialog[i];
    record.values[t] = Stored(values[i], kTableFields[t].width);
  }
  return record;
}

TDialogValues DialogValuesOf(const TStoredRecord& record) {
  TDialogValues values;
  for (int i = 0; i < kFieldCount; ++i) values[i] = record.values[kTableIndexOfDialog[i]];
  return values;
}

std::string ExpectedLine(const std::string& name, int record) {
  std::string line = name;
  while (line.size() < 13) line += ' ';
  // High byte first, so equal names sort by record number: 300 gives bytes 1 and 44.
  line += static_cast<char>(record >> 8 & 0xFF);
  line += static_cast<char>(record & 0xFF);
  return line;
}

std::vector<std::string> TCatalogueModel::Lines() const {
  std::vector<std::string> lines;
  if (!IsOpen()) return lines;
  const TModelCatalogue& catalogue = files.at(open);
  for (size_t n = 0; n < catalogue.records.size(); ++n) {
    if (catalogue.records[n].deleted) continue;
    const int record = static_cast<int>(n + 1);
    const auto listed = listedNames.find(record);
    lines.push_back(ExpectedLine(listed != listedNames.end() ? listed->second : catalogue.records[n].values[0], record));
  }
  std::sort(lines.begin(), lines.end());  // char_traits compare bytes unsigned
  return lines;
}

int TCatalogueModel::LiveCount() const {
  if (!IsOpen()) return 0;
  const auto& records = files.at(open).records;
  return static_cast<int>(std::count_if(records.begin(), records.end(),
                                        [](const TStoredRecord& r) { return !r.deleted; }));
}

std::string TCatalogueModel::CountStatus() const {
  return std::to_string(LiveCount()) + " Dateien in der Datenbank.";
}

void TCatalogueModel::Close() {
  if (!IsOpen()) return;
  open.clear();
  status = "Keine Datenbank geladen.";
}

// The file must already be in the map, or CountStatus throws. Names listed uncut are dropped, as
// they hang on record numbers that packing shifts.
void TCatalogueModel::Load(const std::string& file) {
  Close();
  open = file;
  listInOrder = true;
  listedNames.clear();
  status = CountStatus();
}

void TCatalogueModel::Create(const std::string& file) {
  Close();
  // An entry already under this name loses its records.
  files[file] = TModelCatalogue{true, {}};
  open = file;
  listInOrder = true;
  listedNames.clear();
  status = CountStatus();
}

int TCatalogueModel::Append(const TDialogValues& values) {
  auto& records = Open().records;
  records.push_back(RecordOf(values));
  return static_cast<int>(records.size());
}

int TCatalogueModel::FindMatch(int from) const {
  const auto& records = files.at(open).records;
  // Starting at 0 or below means record 1; starting past the end gives -1.
  for (int n = std::max(from, 1); n <= static_cast<int>(records.size()); ++n) {
    const TDialogValues values = DialogValuesOf(records[static_cast<size_t>(n - 1)]);
    bool matches = true;
    for (int i = 0; i < kFieldCount && matches; ++i)
      matches = criteria[i].empty() || values[i].find(criteria[i]) != std::string::npos;
    if (matches) return n;  // deleted records match too, until packed
  }
  return -1;
}

}  // namespace proof
