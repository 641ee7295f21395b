// A model-based random run: random operations through the keyboard of the
// application on the virtual terminal, each followed by a comparison of every
// file the program keeps or writes (read without the table engine), the
// entry list and the screen with the model. Seeded, so a failing run is
// repeated exactly.
//
// Each operation is one row of the table in operations.cpp: its name, weight,
// what it needs (as the command's own checks), the keys that start the command
// and the method that scripts the rest and tells the model what to expect.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "proof/model.h"
#include "support/apptest.h"

namespace proof {

enum class TNeeds { None, Open, OpenEntries };

class TProofRun;

struct TOperation {
  const char* name;
  int weight;
  TNeeds needs;                   // when unmet, the command is sent now and then for its refusal
  std::vector<const char*> keys;  // start the command from the main loop
  void (TProofRun::*perform)();
};

const std::vector<TOperation>& Operations();
// The form file of the report runs (C:\LISTE.FRM).
const std::string& ProofForm();

class TProofRun : public TAppHarness {
 public:
  explicit TProofRun(uint64_t seed);
  ~TProofRun();

  // Runs count operations; stops at the first failure, which names the seed,
  // the step and the operations before it.
  void RunOperations(int count);
  int Performed() const { return performed_; }
  // How often each operation ran, and the records at the end.
  std::string Summary() const;

  // --- The operations (rows of the table): catalogueops.cpp.
  void OpenCatalogue();
  void ReopenCatalogue();
  void OpenMissing();
  void NewCatalogue();
  void CloseCatalogue();
  void NewEntry();
  void TakeOver();
  void EditEntry();
  void DeleteEntry();
  void EntryInformation();
  void ResizeTerminal();
  // exchangeops.cpp
  void Pack();
  void TextExport();
  void TextImport();
  void DbfImport();
  // searchops.cpp
  void FindFile();
  void ExactSearch();
  void FindNext();
  void Statistics();
  // copyops.cpp
  void CopyPicture();
  // reportops.cpp
  void OutputOptions();
  void ChooseFormFile();
  void ReportCurrent();
  void ReportAll();
  void ReportByCriteria();

 private:
  // Randomness.
  uint64_t Next() { return rng_(); }
  int Pick(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }
  // A CP437 value for an input line of width max: mostly shorter, now and
  // then longer than the line takes.
  std::string RandomValue(int max);

  // Script pieces.
  // The keys of the row being performed.
  void Start();
  // Types random values into some fields of the record dialog (now open),
  // through each label's hot key; values is what the dialog holds before
  // and after.
  void ScriptFieldChanges(TDialogValues& values, int percent);
  // Types value into field i of the record dialog.
  void ScriptField(TDialogValues& values, int i, const std::string& value);
  // A checkpoint: the record dialog holds values, under title.
  void ScriptExpectRecordDialog(const TDialogValues& values, const std::string& title);
  // A checkpoint: a message box whose text is text (UTF-8) is the modal view.
  void ScriptExpectMessage(const std::string& text);
  void ScriptFocusEntry(int index);
  void ScriptOpenDialog(const std::string& typed);
  // Criteria typed into the record dialog: often pieces of a record's
  // values, so that they match something.
  void ScriptCriteria(TDialogValues& criteria);
  // After the step: the list's focus is on the first line whose name column
  // is name12, or stays at before when no line is.
  void ExpectFocusByName(const std::string& name12, int before);
  void ExpectFocusAt(int index);
  // The report run of one scope (0 focused entry, 1 criteria, 2 all) to the
  // chosen destination.
  void Report(int scope);
  void Fail(const std::string& what);

  // Checks after a step.
  void Verify();
  void VerifyFiles();
  void VerifyApplication();
  void VerifyScreen();
  void VerifyByDbfread();
  std::string ModalText();

  std::string CatalogueName();  // one of the pool, key form (KAT1.DBF)
  std::string TypedFormOf(const std::string& key);

  uint64_t seed_;
  std::mt19937_64 rng_;
  TCatalogueModel model_;
  std::vector<std::string> history_;
  std::map<std::string, int> counts_;
  const TOperation* current_ = nullptr;
  int performed_ = 0;
  // The pictures now on the disk in drive A: DOS path -> fixture file.
  std::map<std::string, std::string> diskFiles_;
  std::string diskLabel_;   // its volume label, empty for none
  std::string copyTarget_;  // proposed by the next copy
  // Each catalogue as last found right: its bytes and the model's records.
  struct TVerified {
    std::string bytes;
    std::vector<TStoredRecord> records;
  };
  std::map<std::string, TVerified> verified_;
  // Checks that only the finished step can make.
  std::vector<std::function<void()>> afterStep_;
};

}  // namespace proof
