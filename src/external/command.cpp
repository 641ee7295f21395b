/*
 * Builds the texts around a start of the command interpreter: the notice before a shell, the /C
 * line for a tool on a picture, and the message for a start code. Nothing here starts a program or
 * keeps state.
 */
#include "external/command.h"

#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/interpreter.h"
#include "dos/textrules.h"

std::string ShellNoticeText() { return "Mit Exit kommen Sie zurück zu Grafidex"_cp; }

std::string ToolCommandLine(const std::string& tool, const std::string& pictureHostPath) {
  const bool blank = dos::WithoutLeadingBlanks(tool).empty();
  // The tool is converted from CP437 here; the picture's path must already be in host encoding, as
  // it is only quoted.
  const std::string program = blank ? std::string("''") : dos::HostTextFromCp437(tool);
  return "/C " + program + " " + dos::ShellQuote(pictureHostPath);
}

std::string StartErrorText(int code) {
  switch (code) {
    case dos::dosOk: return {};
    case dos::dosFileNotFound: return "Datei nicht gefunden";
    case dos::dosPathNotFound: return "Verzeichnis nicht gefunden";
    case dos::dosAccessDenied: return "Zugriff verweigert";
    case dos::dosNotEnoughMemory: return "Nicht genügend Speicher"_cp;
    case dos::dosInvalidEnvironment: return "Ungültige Environment-Variable"_cp;
    case dos::dosNoMoreFiles: return "Keine weiteren Dateien können geöffnet werden"_cp;
    default: return "Programmstart fehlgeschlagen (Fehler " + std::to_string(code) + ")";
  }
}
