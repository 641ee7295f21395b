// TCatalogApp: the one application object. It owns everything that lives
// longer than one command and dispatches every command to its handler. The
// handlers are methods of this class, each defined in the folder of its
// subsystem (catalog/, intake/, shell/, ...); the rules they apply live in
// plain functions beside them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "dbf/dbf.h"
#include "intake/picturetypes.h"
#include "shell/entryrecord.h"
#include "tv/program.h"

namespace tv {
class TClockView;
class THeapView;
class TDialog;
class TListBox;
class TStaticText;
class TStringCollection;
class TMenuBar;
class TStatusLine;
class TDriver;
}  // namespace tv

class TScanDialog;
struct TFieldMapping;
struct TReportFiles;
enum class TRenderStatus : uint8_t;

class TCatalogApp : public tv::TApplication {
 public:
  explicit TCatalogApp(tv::TDriver& driver);
  ~TCatalogApp() override;

  void HandleEvent(tv::TEvent& event) override;
  void Idle() override;
  static tv::TMenuBar* InitMenuBar(tv::TRect r);
  static tv::TStatusLine* InitStatusLine(tv::TRect r);

  // Shared refusals and notices.
  void ReportNoDatabase();
  void ReportNoEntries();
  tv::TDialog* NewMessageWindow(const std::string& line1, const std::string& line2);
  // Whether a file a writer has opened (not yet emptied) is the open
  // catalogue or the chosen form file, judged by its descriptor.
  bool IsCatalogueOrForm(const dos::TBlockFile& opened) const;

  // Database window and record dialog.
  void MakeDatabaseWindow();
  void MakeRecordDialog();
  void ShowNoDatabaseStatus();
  void ShowEntryCount();
  // Index of the focused line of EntryListBox and the line itself.
  int FocusedIndex() const;
  std::string FocusedEntryLine() const;
  // The record dialog protocol: adds OK and Cancel, focuses the name, loads
  // record, sets the title, runs it; reads the record back unless cancelled;
  // removes the buttons again. Returns the ending command.
  uint16_t RunRecordDialog(const std::string& title, EntryRecord& record);
  // Entry list changes: sorted insert of a line, range + 1.
  void AddEntryLine(const std::string& line);

  // Configuration.
  int ReadConfiguration();

  // Command handlers.
  void AboutBox();
  void ChangeDirectory();
  void DirectoryList();
  void OpenDatabase();
  bool FileExists(const std::string& name);
  void LoadDatabase(const std::string& fileName);
  void CloseDatabase();
  // Closes the open catalogue at once, without notice or wait: the path of a
  // terminating signal (terminal closed, kill) and of an unexpected exception.
  void EmergencyClose();
  void NewDatabase();
  void CreateDatabase(const std::string& fileName);
  void EntryInfo();
  void ShowEntryInfo(const EntryRecord& record);
  void EditEntry();
  void DeleteEntry();
  void ReadDisk();
  void AddNewEntry();
  bool AddScannedFile(const std::string& path, std::string& volume, std::string& box,
                      std::string& remark);
  // Whether a found file has no place in the catalogue (its directory too
  // long for a classic DIR): said in a message box naming it.
  bool LeavesOutScannedFile(const std::string& path);

  // The matcher over DatabaseTable with the kept criteria (report/criteria).
  int32_t FindFirstMatch(const EntryRecord& criteria);
  int32_t FindNextMatch();

  // Searching and statistics (search/).
  void FindFile();
  void ExactSearch();
  void FindNext();
  void ShowStatistics();
  // Focuses line index of EntryListBox (scrolled into view) and redraws.
  void FocusEntry(int index);
  // Focuses the first line that carries the NAME of record n.
  void FocusEntryByName(int32_t record);

  // External programs, tool settings and copying a picture (external/).
  // RunCommand takes the interpreter's command line in host encoding.
  void RunCommand(const std::string& hostCommandLine);
  // The focused entry's picture as a DOS path, after the disk prompt; false
  // when the command ends (a message shown or the prompt refused).
  bool LocatePicture(std::string& path);
  void DosShell();
  void ShowPicture();
  void EditPicture();
  void RunToolOnPicture(const std::string& tool);
  void ToolOptions();
  void CopyPicture();
  bool AskCopyTarget(std::string& target);
  void CopyPictureFile(const std::string& source, const std::string& target);

  // Reports (report/): output options, form file, output runs and their
  // drivers, which tell how the rendering went.
  void OutputOptions();
  void ChooseFormFile();
  void OutputRun(uint16_t OutputScope);
  TRenderStatus OutputCurrentEntry(TReportFiles& files);
  TRenderStatus OutputAllEntries(TReportFiles& files);
  // rendered: whether at least one record matched and was rendered.
  TRenderStatus OutputByCriteria(TReportFiles& files, bool& rendered);

  // Packing and data exchange (exchange/).
  void PackDatabase();
  void DbfImport();
  void ImportForeignTable(const std::string& fileName, const TFieldMapping& mapping);
  void TextExport();
  void ExportTextFile(const std::string& fileName);
  void TextImport();
  void ImportTextFile(const std::string& fileName);

  // The fields, in the documented order.
  tv::TClockView* ClockView = nullptr;
  tv::THeapView* HeapView = nullptr;
  std::unique_ptr<tv::TStringCollection> EntryList;
  tv::TDialog* DatabaseWindow = nullptr;       // owned by the desktop
  std::unique_ptr<tv::TDialog> RecordDialog;   // shown only while a handler runs it
  std::unique_ptr<TScanDialog> ScanDialog;
  tv::TListBox* EntryListBox = nullptr;        // inside DatabaseWindow
  std::unique_ptr<TDbfTable> DatabaseTable;
  bool DatabaseOpen = false;
  std::string ViewerPath;
  std::string EditorPath;
  std::string DatabaseFileName;
  uint16_t OutputDestination = 2;
  std::string OutputFileName;
  std::string FormFileName;
  std::string CopyTargetDir;
  tv::TStaticText* StatusText = nullptr;       // inside DatabaseWindow
  EntryRecord SearchCriteria{};
  int32_t NextMatchRecord = 0;  // 32-bit: tables beyond 32,767 records are walked too
  TPictureTypes PictureTypes;   // what the disk scan collects (GRDEX_TYPES), set at start
};
