// TCatalogApp: the one application object. Everything that lives longer
// than one command is the workspace it derives from (workspace/workspace.h):
// the fields in their documented order and the routines every handler
// shares. It dispatches every command to its handler. The handlers are
// methods of this class; each hands the workspace to the function of its
// subsystem (catalog/, intake/, exchange/, report/, search/, external/),
// which lives below the application and knows nothing of it.
#pragma once
#include <cstdint>
#include <string>

#include "entry/entryrecord.h"
#include "tv/program.h"
#include "workspace/workspace.h"

namespace tv {
class TMenuBar;
class TStatusLine;
class TDriver;
}  // namespace tv

struct TFieldMapping;
struct TReportFiles;
enum class TRenderStatus : uint8_t;

class TCatalogApp : public tv::TApplication, public TWorkspace {
 public:
  explicit TCatalogApp(tv::TDriver& driver);
  ~TCatalogApp() override;

  void HandleEvent(tv::TEvent& event) override;
  void Idle() override;
  static tv::TMenuBar* InitMenuBar(tv::TRect r);
  static tv::TStatusLine* InitStatusLine(tv::TRect r);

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
};
