// The handlers of external programs and of the picture on its medium: the
// command interpreter, the viewer and the editor on the focused entry's
// picture, the tool settings and copying the picture. Each works on the
// workspace it is given; TCatalogApp's methods of the same names call them.
#pragma once
#include <string>

class TWorkspace;

namespace external {

// Runs the interpreter's command line (host encoding; empty: the shell with
// its notice) with the terminal given to it, and reports a failed start.
void RunCommand(const std::string& hostCommandLine);
// The focused entry's picture as a DOS path, after the disk prompt; false
// when the command ends (a message shown or the prompt refused).
bool LocatePicture(TWorkspace& app, std::string& path);
// Datei, DOS-Shell.
void DosShell(TWorkspace& app);
// Anzeigen (Alt-F3) and Bearbeiten (Alt-F4): ViewerPath or EditorPath on the
// located picture.
void ShowPicture(TWorkspace& app);
void EditPicture(TWorkspace& app);
void RunToolOnPicture(TWorkspace& app, const std::string& tool);
// Optionen, Zusatzprogramme: the two tool paths for the rest of the run.
void ToolOptions(TWorkspace& app);
// Kopieren (Alt-F5): the located picture into the directory asked for.
void CopyPicture(TWorkspace& app);
bool AskCopyTarget(TWorkspace& app, std::string& target);
void CopyPictureFile(TWorkspace& app, const std::string& source, const std::string& target);

}  // namespace external
