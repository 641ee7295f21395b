// TCatalogApp's command handlers and the routines of its subsystems: each
// hands the application's workspace to the function that does the work, in
// the folder of its subsystem.
#include "app/app.h"
#include "catalog/handlers.h"
#include "exchange/handlers.h"
#include "external/handlers.h"
#include "intake/handlers.h"
#include "report/handlers.h"
#include "search/handlers.h"

// Catalogue (catalog/).
void TCatalogApp::OpenDatabase() { catalog::OpenDatabase(*this); }
// Needs no workspace: it only searches for the name, so it can be asked whether or not a catalogue
// is open.
bool TCatalogApp::FileExists(const std::string& name) { return catalog::FileExists(name); }
// A catalogue already open is closed first, so a file that cannot be opened or locked leaves none
// open, not the previous one. Entries are read only after the lock is held.
void TCatalogApp::LoadDatabase(const std::string& fileName) {
  catalog::LoadDatabase(*this, fileName);
}
// Returns at once when nothing is open, so loading and creating call it without a test. The list
// box's range drops to 0 before the entry lines are freed, and only then is the table closed.
void TCatalogApp::CloseDatabase() { catalog::CloseDatabase(*this); }
// Clears the open flag once the table is closed, so a later call finds nothing to do.
void TCatalogApp::EmergencyClose() { catalog::EmergencyClose(*this); }
// A chosen name without a dot gets the extension: NEU becomes NEU.DBF, while NEU.DAT stays as it
// is.
void TCatalogApp::NewDatabase() { catalog::NewDatabase(*this); }
// A name that leads to the chosen form file is refused before the open catalogue is closed; a
// failure after that point leaves none open.
void TCatalogApp::CreateDatabase(const std::string& fileName) {
  catalog::CreateDatabase(*this, fileName);
}
void TCatalogApp::EntryInfo() { catalog::EntryInfo(*this); }
// Passes no facts, so the small dialog appears. For a catalogue with host paths,
// catalog::EntryInfo calls the namespace function directly with the fact lines.
void TCatalogApp::ShowEntryInfo(const EntryRecord& record) {
  catalog::ShowEntryInfo(*this, record);
}
// The record number is noted before the dialog runs, and the entry is written only if the table
// still stands on it afterwards. Cancelling changes neither file nor list.
void TCatalogApp::EditEntry() { catalog::EditEntry(*this); }
// The line leaves the list only after the table reports the deletion as done, so a failed deletion
// keeps it visible.
void TCatalogApp::DeleteEntry() { catalog::DeleteEntry(*this); }

// Intake (intake/).
void TCatalogApp::ReadDisk() { intake::ReadDisk(*this); }
void TCatalogApp::AddNewEntry() { intake::AddNewEntry(*this); }
// volume, box and remark are non-const references: what the scan changes in them comes back to the
// caller.
bool TCatalogApp::AddScannedFile(const std::string& path, std::string& volume, std::string& box,
                                 std::string& remark) {
  return intake::AddScannedFile(*this, path, volume, box, remark);
}

// The matcher and reports (report/).
int32_t TCatalogApp::FindFirstMatch(const EntryRecord& criteria) {
  return report::FindFirstMatch(*this, criteria);
}
int32_t TCatalogApp::FindNextMatch() { return report::FindNextMatch(*this); }
void TCatalogApp::OutputOptions() { report::OutputOptions(*this); }
void TCatalogApp::ChooseFormFile() { report::ChooseFormFile(*this); }
void TCatalogApp::OutputRun(uint16_t OutputScope) { report::OutputRun(*this, OutputScope); }
TRenderStatus TCatalogApp::OutputCurrentEntry(TReportFiles& files) {
  return report::OutputCurrentEntry(*this, files);
}
TRenderStatus TCatalogApp::OutputAllEntries(TReportFiles& files) {
  return report::OutputAllEntries(*this, files);
}
TRenderStatus TCatalogApp::OutputByCriteria(TReportFiles& files, bool& rendered) {
  return report::OutputByCriteria(*this, files, rendered);
}

// Searching and statistics (search/).
void TCatalogApp::FindFile() { search::FindFile(*this); }
void TCatalogApp::ExactSearch() { search::ExactSearch(*this); }
void TCatalogApp::FindNext() { search::FindNext(*this); }
void TCatalogApp::ShowStatistics() { search::ShowStatistics(*this); }
void TCatalogApp::FocusEntry(int index) { search::FocusEntry(*this, index); }
// Takes a record number where FocusEntry takes a list index; both are integers, so a swapped call
// still compiles.
void TCatalogApp::FocusEntryByName(int32_t record) { search::FocusEntryByName(*this, record); }

// External programs and copying a picture (external/).
void TCatalogApp::RunCommand(const std::string& hostCommandLine) {
  external::RunCommand(hostCommandLine);
}
bool TCatalogApp::LocatePicture(std::string& path) { return external::LocatePicture(*this, path); }
void TCatalogApp::DosShell() { external::DosShell(*this); }
void TCatalogApp::ShowPicture() { external::ShowPicture(*this); }
void TCatalogApp::EditPicture() { external::EditPicture(*this); }
void TCatalogApp::RunToolOnPicture(const std::string& tool) {
  external::RunToolOnPicture(*this, tool);
}
void TCatalogApp::ToolOptions() { external::ToolOptions(*this); }
void TCatalogApp::CopyPicture() { external::CopyPicture(*this); }
bool TCatalogApp::AskCopyTarget(std::string& target) {
  return external::AskCopyTarget(*this, target);
}
void TCatalogApp::CopyPictureFile(const std::string& source, const std::string& target) {
  external::CopyPictureFile(*this, source, target);
}

// Packing and data exchange (exchange/).
void TCatalogApp::PackDatabase() { exchange::PackDatabase(*this); }
void TCatalogApp::DbfImport() { exchange::DbfImport(*this); }
void TCatalogApp::ImportForeignTable(const std::string& fileName, const TFieldMapping& mapping) {
  exchange::ImportForeignTable(*this, fileName, mapping);
}
void TCatalogApp::TextExport() { exchange::TextExport(*this); }
void TCatalogApp::ExportTextFile(const std::string& fileName) {
  exchange::ExportTextFile(*this, fileName);
}
void TCatalogApp::TextImport() { exchange::TextImport(*this); }
void TCatalogApp::ImportTextFile(const std::string& fileName) {
  exchange::ImportTextFile(*this, fileName);
}
