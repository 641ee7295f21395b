// The command interpreter for the shell, the viewer and the editor. While it
// runs, the terminal is the child's; the catalogue stays open and the whole
// screen is drawn again afterwards.
#include "dbf/catalogschema.h"
#include "dbf/dbf.h"
#include "dos/hostpath.h"
#include "dos/interpreter.h"
#include "external/command.h"
#include "external/picture.h"
#include "shell/app.h"
#include "shell/dispatch.h"
#include "shell/entryline.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/msgbox.h"
#include "tv/statictext.h"

void TCatalogApp::RunCommand(const std::string& hostCommandLine) {
  int code = 0;
  RunSuspended([&] {
    if (hostCommandLine.empty()) dos::WriteConsoleText(ShellNoticeText());
    code = dos::RunInterpreterHost(hostCommandLine);
  });
  if (const std::string text = StartErrorText(code); !text.empty())
    tv::MessageBox(std::string(1, tv::kCenterMark) + text, tv::mfError | tv::mfOKButton);
}

bool TCatalogApp::LocatePicture(std::string& path) {
  path.clear();
  if (!PassesChecks(*this, TCommandChecks::OpenEntries)) return false;
  const uint16_t record = EntryLineRecord(FocusedEntryLine());
  DbfGoto(*DatabaseTable, record);
  // A record that cannot be read tells nothing about the picture's place.
  TPicturePlace place;
  if (DbfResult == dbfOk && DatabaseTable->CurrentRecord == record)
    place = PicturePlaceOf(DbfGetField(*DatabaseTable, CatalogField::Dir),
                           DbfGetField(*DatabaseTable, CatalogField::Volume),
                           DbfGetField(*DatabaseTable, CatalogField::Box),
                           DbfGetField(*DatabaseTable, CatalogField::Name));
  if (!place.known) {
    tv::MessageBox(UnknownPlaceText(), tv::mfError | tv::mfOKButton);
    return false;
  }
  if (tv::MessageBox(place.prompt, tv::mfConfirmation | tv::mfOKCancel) != tv::cmOK) return false;
  path = place.path;
  return true;
}

void TCatalogApp::DosShell() { RunCommand({}); }

void TCatalogApp::RunToolOnPicture(const std::string& tool) {
  std::string path;
  if (!LocatePicture(path)) return;
  RunCommand(ToolCommandLine(tool, dos::HostPathForProgram(path)));
}

void TCatalogApp::ShowPicture() { RunToolOnPicture(ViewerPath); }

void TCatalogApp::EditPicture() { RunToolOnPicture(EditorPath); }
