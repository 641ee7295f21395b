// The workspace of the command handlers: everything of the application that
// lives longer than one command (the open catalogue, the entry list, the
// database window, the two reusable dialogs, the settings of the run) and
// the routines every handler shares on the screen: the two standard
// refusals, the notice window, the database window's status text and focus,
// the record dialog protocol and the entry list's changes.
//
// TCatalogApp (app/app.h) derives from it, so these are the application's
// fields, in their documented order, and its methods; the subsystems' handler
// functions take it as the state they work on.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "dbf/dbf.h"
#include "entry/catalogschema.h"
#include "entry/entryrecord.h"
#include "pictures/picturetypes.h"
#include "workspace/databasewindow.h"
#include "workspace/scandialog.h"

namespace tv {
class TClockView;
class THeapView;
class TDialog;
class TListBox;
class TStaticText;
class TStringCollection;
}  // namespace tv

class TWorkspace {
 public:
  TWorkspace();
  ~TWorkspace();
  TWorkspace(const TWorkspace&) = delete;
  TWorkspace& operator=(const TWorkspace&) = delete;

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
  // The database window for the listed catalogue: its classic place and two
  // columns of names, or the whole desktop and one column of host names.
  void ShowHostNames(bool on);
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

  // The fields, in the documented order.
  tv::TClockView* ClockView = nullptr;
  tv::THeapView* HeapView = nullptr;
  std::unique_ptr<tv::TStringCollection> EntryList;
  TDatabaseWindow* DatabaseWindow = nullptr;   // owned by the desktop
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
  TCatalogKind CatalogKind = TCatalogKind::Classic;  // fields of new catalogues (GRDEX_FIELDS)
};
