/*
 * Lets the user change the paths of the viewer and the editor. ToolOptions copies both from the
 * workspace into a ToolPaths record, runs the dialog from MakeToolsDialog on it and copies them
 * back unless the user cancels. The record's fields and the dialog's input lines have to agree in
 * order and size.
 */
#include "external/tools.h"

#include "external/handlers.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/statictext.h"
#include "workspace/workspace.h"

using tv::TRect;

// With 70 characters a path this is 2 * 71 = 142 bytes, so padding or a further field stops the
// build.
static_assert(sizeof(ToolPaths) == 2 * (1 + ToolPathLength), "the record of two input lines");

std::unique_ptr<tv::TDialog> MakeToolsDialog() {
  auto dialog = std::make_unique<tv::TDialog>(TRect(9, 4, 71, 16), "Zusatzprogramme");
  auto* viewer = new tv::TInputLine(TRect(28, 5, 58, 6), ToolPathLength);
  dialog->Insert(viewer);
  dialog->Insert(new tv::TLabel(TRect(2, 5, 20, 6), "~D~ateibetrachter :", viewer));
  // Inserted after the viewer's line, as Editor follows Viewer in the record.
  auto* editor = new tv::TInputLine(TRect(28, 6, 58, 7), ToolPathLength);
  dialog->Insert(editor);
  dialog->Insert(new tv::TLabel(TRect(2, 6, 25, 7), "~B~earbeitungsprogramm :", editor));
  dialog->Insert(new tv::TStaticText(TRect(3, 2, 58, 3),
                                     "Bitte geben Sie hier die kompletten Pfadnamen der Tools"));
  dialog->Insert(new tv::TStaticText(TRect(3, 3, 57, 4),
                                     "ein, die Sie benutzen wollen (Bsp.: C:\\VPIC\\VPIC.EXE)."));
  dialog->Insert(new tv::TButton(TRect(12, 9, 27, 11), "~O~K", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(34, 9, 47, 11), "Abbruc~h~", tv::cmCancel, tv::bfNormal));
  viewer->Select();
  return dialog;
}

void external::ToolOptions(TWorkspace& app) {
  ToolPaths paths;
  paths.Viewer = app.ViewerPath;
  paths.Editor = app.EditorPath;
  // release() gives up ownership, so the dialog is no longer freed here.
  if (tv::TProgram::application->ExecuteDialog(MakeToolsDialog().release(), &paths) ==
      tv::cmCancel)
    return;
  app.ViewerPath = paths.Viewer.Str();
  app.EditorPath = paths.Editor.Str();
}
