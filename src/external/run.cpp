// The command interpreter for the shell, the viewer and the editor. While it
// runs, the terminal is the child's; the catalogue stays open and the whole
// screen is drawn again afterwards.
#include "dbf/dbf.h"
#include "dos/curdir.h"
#include "dos/hostpath.h"
#include "dos/interpreter.h"
#include "entry/catalogschema.h"
#include "entry/entryline.h"
#include "external/command.h"
#include "external/entryfile.h"
#include "external/handlers.h"
#include "external/medium.h"
#include "external/picture.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "tv/statictext.h"
#include "workspace/commandchecks.h"
#include "workspace/workspace.h"

void external::RunCommand(const std::string& hostCommandLine) {
  int code = 0;
  tv::TProgram::application->RunSuspended([&] {
    if (hostCommandLine.empty()) dos::WriteConsoleText(ShellNoticeText());
    code = dos::RunInterpreterHost(hostCommandLine);
  });
  if (const std::string text = StartErrorText(code); !text.empty())
    tv::MessageBox(std::string(1, tv::kCenterMark) + text, tv::mfError | tv::mfOKButton);
}

namespace {

// The disk prompt until the drive holds the entry's medium (or one without a
// label): what else it holds is said, and the prompt comes again. False when
// the user ends it at either box.
bool AwaitMedium(const TPicturePlace& place) {
  while (true) {
    if (tv::MessageBox(place.prompt, tv::mfConfirmation | tv::mfOKCancel) != tv::cmOK) return false;
    const char drive = PictureDriveOf(place.path, dos::CurrentDrive());
    const TDriveFinding found = LookAtDrive(drive);
    const TMediumState state = MediumStateOf(found, place.volume);
    if (state == TMediumState::Ready) return true;
    const std::string text = state == TMediumState::NotReady ? DriveNotReadyText(drive)
                                                             : OtherMediumText(drive, found.label);
    if (tv::MessageBox(text, tv::mfError | tv::mfOKButton) != tv::cmOK) return false;
  }
}

// The picture on the medium, with the length the catalogue names or the
// user's word for another.
bool PictureIsThere(const TEntryFile& file, const std::string& name, const std::string& size) {
  const TPictureFinding picture =
      file.path.empty() ? TPictureFinding{.missing = true} : LookAtPicture(file.path);
  if (picture.missing) {
    tv::MessageBox(PictureMissingText(file.shown), tv::mfError | tv::mfOKButton);
    return false;
  }
  if (!picture.lengthKnown || !SizeDiffers(size, picture.length)) return true;
  return tv::MessageBox(SizeDiffersText(name, picture.length, size),
                        tv::mfConfirmation | tv::mfYesButton | tv::mfNoButton) == tv::cmYes;
}

}  // namespace

bool external::LocatePicture(TWorkspace& app, std::string& path) {
  path.clear();
  if (!PassesChecks(app, TCommandChecks::OpenEntries)) return false;
  const uint16_t record = EntryLineRecord(app.FocusedEntryLine());
  DbfGoto(*app.DatabaseTable, record);
  // A record that cannot be read tells nothing about the picture's place.
  TPicturePlace place;
  std::string name, catalogued, hostPathText;
  const TDbfTable& table = *app.DatabaseTable;
  if (DbfResult == dbfOk && table.CurrentRecord == record) {
    name = DbfGetField(table, CatalogField::Name);
    place = PicturePlaceOf(DbfGetField(table, CatalogField::Dir), DbfGetField(table, CatalogField::Volume),
                           DbfGetField(table, CatalogField::Box), name);
    const bool extended = IsExtendedCatalogue(table);
    catalogued = CataloguedLength(DbfFieldText(table, CatalogField::Size),
                                  extended ? DbfFieldText(table, CatalogField::Bytes) : std::string_view());
    if (extended) hostPathText = DbfGetField(table, CatalogField::HostPath);
  }
  if (!place.known) {
    tv::MessageBox(UnknownPlaceText(), tv::mfError | tv::mfOKButton);
    return false;
  }
  if (!AwaitMedium(place)) return false;
  // Found once the medium is there: the host path is looked up on it.
  const TEntryFile file = EntryFileOf(place, hostPathText, dos::CurrentDrive());
  if (!PictureIsThere(file, name, catalogued)) return false;
  path = file.path;
  return true;
}

void external::DosShell(TWorkspace& app) { RunCommand({}); }

void external::RunToolOnPicture(TWorkspace& app, const std::string& tool) {
  std::string path;
  if (!LocatePicture(app, path)) return;
  RunCommand(ToolCommandLine(tool, dos::HostPathForProgram(path)));
}

void external::ShowPicture(TWorkspace& app) { RunToolOnPicture(app, app.ViewerPath); }

void external::EditPicture(TWorkspace& app) { RunToolOnPicture(app, app.EditorPath); }
