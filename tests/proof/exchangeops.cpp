// The operations of data exchange: packing, text export, text import (of
// exported files and of files written here with lines of every kind).
#include <algorithm>
#include <string>
#include <vector>

#include "app/app.h"
#include "proof/proofrun.h"
#include "proof/text.h"
#include "tv/collection.h"

namespace proof {

namespace {

const char* const kExports[] = {"EXP1.TXT", "EXP2.TXT"};

std::string ExportLine(const TStoredRecord& record) {
  const TDialogValues values = DialogValuesOf(record);
  std::string line;
  for (int i = 0; i < kFieldCount; ++i) line += (i ? "," : "") + values[i];
  return line;
}

}  // namespace

void TProofRun::Pack() {
  Start();
  auto& records = model_.Open().records;
  records.erase(std::remove_if(records.begin(), records.end(), [](const TStoredRecord& r) { return r.deleted; }),
                records.end());
  const std::string key = model_.open;
  model_.Load(key);
  ScriptExpectMessage("Die Datei C:\\" + key + " enthält " + RightAligned(model_.LiveCount(), 5) +
                      " Datensätze.");
  Term().Key("Enter");
}

void TProofRun::TextExport() {
  Start();
  if (Chance(8)) {
    Term().Key("Esc");
    return;
  }
  const std::string name = kExports[Pick(2)];
  ScriptOpenDialog(Chance(50) ? name.substr(0, name.find('.')) : "C:\\" + name);
  // Every record, deleted ones too, in record order.
  std::string contents;
  for (const TStoredRecord& record : model_.Open().records) contents += ExportLine(record) + "\r\n";
  model_.texts[name] = contents;
}

void TProofRun::TextImport() {
  // An exported file, one written here, or none at all.
  std::vector<std::string> exported;
  for (const char* name : kExports)
    if (model_.texts.count(name)) exported.push_back(name);
  std::string name = "FEHLT.TXT";
  const int choice = Pick(100);
  // Imports of whole exports double a catalogue: only while it is small.
  if (choice < 50 && !exported.empty() && model_.LiveCount() < 800) {
    name = exported[static_cast<size_t>(Pick(static_cast<int>(exported.size())))];
  } else if (choice < 96) {
    name = "IMP.TXT";
    std::string contents;
    for (int n = Pick(9); n > 0; --n) {
      const int kind = Pick(100);
      std::vector<std::string> values;
      for (int i = 0; i < kFieldCount; ++i) values.push_back(RandomValue(kDialogWidths[i] + 3));
      if (kind < 10) values.pop_back();                                   // 7 commas: skipped
      if (kind >= 10 && kind < 15) values.assign(1, "");                   // an empty line
      if (kind >= 15 && kind < 20) values.push_back(std::string(260, 'x'));  // cut at 255
      if (kind >= 20 && kind < 25) values.push_back("mehr,und mehr");      // beyond the ninth value
      if (kind >= 25 && kind < 30) values[0] = "SEHRLANGERNAME" + RandomValue(6);
      std::string line;
      for (size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + values[i];
      const int ending = Pick(100);
      contents += line + (ending < 70 ? "\r\n" : ending < 85 ? "\n" : ending < 97 ? "\r" : "");
    }
    if (Chance(5)) contents += "\x1A" "NACH,DEM,ENDE,,,,,,\r\n";
    WriteFile(name, contents);
    model_.texts[name] = contents;
  }
  Start();
  if (Chance(5)) {
    Term().Key("Esc");
    model_.status = model_.CountStatus();
    return;
  }
  ScriptOpenDialog("C:\\" + name);
  if (!model_.texts.count(name)) {
    ScriptExpectMessage("Kann C:\\" + name + " nicht öffnen !");
    Term().Key("Enter");
    model_.status = model_.CountStatus();
    return;
  }
  int counter = model_.LiveCount();
  for (std::string line : TextFileLines(model_.texts[name])) {
    if (line.empty() || std::count(line.begin(), line.end(), ',') < 8 || counter >= 10000) continue;
    TDialogValues values;
    for (int i = 0; i < kFieldCount; ++i) {
      const size_t comma = line.find(',');
      values[i] = line.substr(0, comma);
      line = comma == std::string::npos ? std::string() : line.substr(comma + 1);
    }
    const int record = model_.Append(values);
    // The line carries the name as it stood in the file, uncut.
    if (values[0].size() > 12) model_.listedNames[record] = values[0];
    ++counter;
  }
  ScriptExpectMessage("Die Datei enthält jetzt" + RightAligned(counter, 5) + " Datensätze.");
  Term().Key("Enter");
  model_.status = model_.CountStatus();
}

void TProofRun::DbfImport() {
  // Another catalogue of the pool, the open one itself, or a missing file.
  std::string key = CatalogueName();
  if (Chance(20)) key = model_.open;
  // Catalogues stay well below the entry list's limit of 10000 lines.
  const bool tooMany = model_.files[key].records.size() + static_cast<size_t>(model_.LiveCount()) > 1500;
  const bool missing = Chance(5) || !model_.files[key].exists || tooMany;
  Start();
  if (Chance(5)) {
    Term().Key("Esc");
    model_.status = model_.CountStatus();
    return;
  }
  ScriptOpenDialog(missing ? "C:\\FEHLT.DBF" : "C:\\" + key);
  // The mapping: the catalogue's own names, now and then one row naming
  // another field or none at all. The rows are reached with Tab.
  static const char* const names[kFieldCount] = {"NAME", "DIR", "SIZE", "VOLUME", "BOX",
                                                 "RES", "COLORS", "TYPE", "REMARK"};
  int mapping[kFieldCount];  // dialog row -> dialog index of the foreign field, -1 none
  for (int i = 0; i < kFieldCount; ++i) mapping[i] = i;
  if (Chance(25)) {
    const int row = Pick(kFieldCount);
    const int other = Pick(kFieldCount + 1);
    for (int t = 0; t < row; ++t) Term().Key("Tab");
    Term().Key("Ctrl-Y").Type(other < kFieldCount ? names[other] : "GIBTSNICHT");
    mapping[row] = other < kFieldCount ? other : -1;
  }
  if (Chance(5)) {
    Term().Key("Esc");
    model_.status = model_.CountStatus();
    return;
  }
  Term().Key("Enter");
  // The open catalogue is not imported into itself.
  if (!missing && key == model_.open) {
    ScriptExpectMessage("Die Datei C:\\" + key + " ist die geöffnete Datenbank !");
    Term().Key("Enter");
    model_.status = model_.CountStatus();
    return;
  }
  int counter = model_.LiveCount();
  // From the foreign file's last record to its first.
  const std::vector<TStoredRecord> foreign = missing ? std::vector<TStoredRecord>{} : model_.files[key].records;
  for (auto it = foreign.rbegin(); it != foreign.rend(); ++it) {
    if (it->deleted) continue;
    if (counter + 1 > 10000) break;
    ++counter;
    const TDialogValues from = DialogValuesOf(*it);
    TDialogValues values;
    for (int i = 0; i < kFieldCount; ++i) values[i] = mapping[i] < 0 ? std::string() : from[mapping[i]];
    const int record = model_.Append(values);
    if (values[0].size() > 12) model_.listedNames[record] = values[0];
  }
  ScriptExpectMessage("Die Datei enthält jetzt" + RightAligned(counter, 5) + " Datensätze.");
  Term().Key("Enter");
  model_.status = model_.CountStatus();
}

}  // namespace proof
