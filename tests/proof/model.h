// What the catalogues on drive C: must hold after every step of a random run:
// per file its records (flag and nine values, as the table keeps them), which
// one is open, and what the entry list and the status text must show. The
// model knows nothing of the program's code; each operation of the run says
// what it expects, and the run compares the files, read independently, and
// the application with it.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "proof/tablefile.h"

namespace proof {

// A value in dialog order (NAME DIR SIZE VOLUME BOX RES COLORS TYPE REMARK),
// as the record dialog holds it.
using TDialogValues = std::array<std::string, kFieldCount>;

// Dialog position -> table position.
inline constexpr int kTableIndexOfDialog[kFieldCount] = {0, 1, 4, 2, 3, 5, 6, 7, 8};
// Widths in dialog order.
inline constexpr int kDialogWidths[kFieldCount] = {12, 65, 8, 11, 11, 9, 5, 10, 30};

TStoredRecord RecordOf(const TDialogValues& values);
TDialogValues DialogValuesOf(const TStoredRecord& record);

// An entry line as the list holds it: the name padded to 13, then the record
// number's high and low byte.
std::string ExpectedLine(const std::string& name, int record);

struct TModelCatalogue {
  bool exists = false;
  std::vector<TStoredRecord> records;
};

class TCatalogueModel {
 public:
  std::map<std::string, TModelCatalogue> files;  // by host name below C:, e.g. KAT1.DBF
  std::string open;                              // the open file's key, empty when none
  // The list is in name order until an edit changes a name in place.
  bool listInOrder = true;
  // Lines whose name is not the stored one: an imported name longer than
  // the field is listed in full until the catalogue is loaded again.
  std::map<int, std::string> listedNames;
  std::string status = "Keine Datenbank geladen.";

  // Other files the program writes below C:, by name: their whole contents.
  std::map<std::string, std::string> texts;

  // The matcher's criteria and where find-next goes on; they outlive
  // catalogues.
  TDialogValues criteria;
  int nextMatch = 0;

  // Output settings.
  int destination = 2;  // 0 file, 1 printer, 2 screen
  std::string reportFile;
  std::string formFile;

  bool IsOpen() const { return !open.empty(); }
  TModelCatalogue& Open() { return files.at(open); }
  // The entry lines of the open catalogue's live records, in name order.
  std::vector<std::string> Lines() const;
  int LiveCount() const;
  std::string CountStatus() const;

  void Close();
  void Load(const std::string& file);
  void Create(const std::string& file);
  // A record appended to the open catalogue; its number.
  int Append(const TDialogValues& values);
  // The first record from `from` on that matches the criteria, or -1.
  int FindMatch(int from) const;
};

}  // namespace proof
