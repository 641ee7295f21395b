// The output run and its three destinations.
#include "report/output.h"

#include <string>

#include "dos/blockfile.h"
#include "dos/cp437.h"
#include "dos/find.h"
#include "dos/printer.h"
#include "dos/textfile.h"
#include "entry/entryline.h"
#include "report/form.h"
#include "report/handlers.h"
#include "report/options.h"
#include "report/viewer.h"
#include "tv/collection.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "workspace/progress.h"
#include "workspace/workspace.h"

namespace {

void Refuse(const std::string& text) { tv::MessageBox(text, tv::mfError | tv::mfOKButton); }

// A failure while rendering: the run ends with a message, and the report,
// which is incomplete, is not left behind.
void ReportRenderFailure(TRenderStatus status, const std::string& reportName) {
  dos::DeleteFile(reportName);
  Refuse(status == TRenderStatus::FormUnreadable ? "Kann Formulardatei nicht lesen !"
                                                 : "Kann Ausgabedatei nicht schreiben !");
}

}  // namespace

TRenderStatus report::OutputCurrentEntry(TWorkspace& app, TReportFiles& files) {
  return RenderForm(*app.DatabaseTable, EntryLineRecord(app.FocusedEntryLine()), files);
}

TRenderStatus report::OutputAllEntries(TWorkspace& app, TReportFiles& files) {
  TProgressWindow progress;
  for (int i = 0; i < app.EntryList->Count(); ++i) {
    progress.ShowRecordWhenSeen(i, 4);
    const TRenderStatus status =
        RenderForm(*app.DatabaseTable, EntryLineRecord(app.EntryList->At(i)), files);
    if (status != TRenderStatus::Ok) return status;
  }
  return TRenderStatus::Ok;
}

void report::OutputRun(TWorkspace& app, uint16_t OutputScope) {
  if (!app.DatabaseOpen) return app.ReportNoDatabase();
  if (app.EntryList->Count() == 0) return app.ReportNoEntries();
  bool rendered = true;
  if (app.OutputDestination == OutputToFile && app.OutputFileName.empty())
    return Refuse("Sie müssen einen Dateinamen für die Ausgabedatei angeben !"_cp);
  if (app.FormFileName.empty()) return Refuse("Erst Formulardatei wählen !"_cp);

  // The form stays open for the run; each entry reads it from its first line.
  TReportFiles files;
  if (files.form.Open(app.FormFileName) != 0) return Refuse("Kann Formulardatei nicht öffnen !"_cp);
  const bool toFile = app.OutputDestination == OutputToFile;
  const std::string reportName = toFile ? app.OutputFileName : std::string(WorkFileName);
  // The report must not overwrite the files the run reads, under any of
  // their names (a link, another spelling, one swapped in at any moment):
  // the open catalogue would be destroyed, the form emptied before it is
  // read. The file the name holds when it is opened is judged, before a
  // byte of it is emptied.
  const dos::TKeptFiles kept = [&](const dos::TBlockFile& opened) {
    return opened.IsSameFile(app.DatabaseTable->TableFile) || opened.IsSameFile(files.form.File());
  };
  // The work file is made anew: whatever else stands under its name goes, a
  // link itself and never what it points to. A name that leads to either
  // file is refused before that.
  const bool workNameTaken =
      !toFile && (app.DatabaseTable->TableFile.IsSameFileAs(reportName) ||
                  files.form.IsSameFileAs(reportName));
  if (workNameTaken ||
      (toFile ? files.report.Create(reportName, kept) : files.report.CreateFresh(reportName, kept)) != 0)
    return Refuse("Kann Ausgabedatei nicht öffnen !"_cp);

  TRenderStatus status = TRenderStatus::Ok;
  switch (OutputScope) {
    case OutputScopeCurrent: status = OutputCurrentEntry(app, files); break;
    case OutputScopeCriteria: status = OutputByCriteria(app, files, rendered); break;
    default: status = OutputAllEntries(app, files); break;
  }
  files.form.Close();
  if (files.report.Close() != 0 && status == TRenderStatus::Ok) status = TRenderStatus::ReportUnwritable;
  if (status != TRenderStatus::Ok) return ReportRenderFailure(status, reportName);

  if (!rendered) {
    Refuse("Keine Übereinstimmungen gefunden !"_cp);
    if (!toFile) dos::DeleteFile(WorkFileName);
    return;
  }
  if (app.OutputDestination == OutputToPrinter) PrintWorkFile(WorkFileName);
  if (app.OutputDestination == OutputToScreen) ShowWorkFile(WorkFileName);
  if (!toFile) dos::DeleteFile(WorkFileName);
}

void PrintWorkFile(const std::string& fileName) {
  dos::TTextReader file;
  if (file.Open(fileName) != 0) return Refuse("Kann " + fileName + " nicht öffnen."_cp);
  dos::TPrintJob printer;
  if (printer.Open() != 0) return Refuse("Fehler beim Drucken.");
  std::string line;
  while (!file.Eof()) {
    if (file.ReadLine(line) != 0) return Refuse("Kann " + fileName + " nicht lesen.");
    if (printer.WriteLine(line) != 0) return Refuse("Fehler beim Drucken.");
  }
  // A read failure also shows as the end of the file.
  if (file.ReadLine(line) != 0) return Refuse("Kann " + fileName + " nicht lesen.");
  // A spooler tells of its failure only when the job ends.
  if (printer.Close() != 0) return Refuse("Fehler beim Drucken.");
}

void ShowWorkFile(const std::string& fileName) {
  dos::TSearchRec found;
  if (dos::FindFirst(fileName, dos::faAnyFile, found) != 0) return Refuse("Interner Fehler SHOWFILE !");
  if (found.Size > ScreenReportLimit)
    return Refuse(
        "Ausgabedatei zu groß. Bitte wählen Sie Ausgabe in Datei und zeigen Sie die Datei mit "
        "einem externen Lister an !"_cp);
  auto* window = new TTextViewerWindow(fileName);
  window->SetTitle("");
  tv::TProgram::application->InsertWindow(window);
}
