// The refusals every handler shares, the "Meldung" notice window and the
// wait behind a notice.
#include "workspace/messages.h"

#include "dos/clock.h"
#include "dos/cp437.h"
#include "tv/dialog.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "tv/statictext.h"
#include "workspace/workspace.h"

void TWorkspace::ReportNoDatabase() {
  tv::MessageBox(
      "Es ist keine Datenbank geöffnet. Bitte öffnen Sie erst eine Datenbank (F3) !"_cp,
      tv::mfError | tv::mfOKButton);
}

void TWorkspace::ReportNoEntries() {
  tv::MessageBox("Es sind keine Daten in der Datenbank gespeichert !",
                 tv::mfError | tv::mfOKButton);
}

// The window comes back neither inserted nor shown: the caller puts it on the desktop and destroys
// it afterwards. It has no close flag, so its Close() cannot destroy it while the caller still
// holds the pointer.
tv::TDialog* TWorkspace::NewMessageWindow(const std::string& line1, const std::string& line2) {
  auto* window = new tv::TDialog(tv::TRect(21, 5, 61, 11), "Meldung");
  window->Insert(new tv::TStaticText(tv::TRect(6, 2, 35, 3), line1));
  window->Insert(new tv::TStaticText(tv::TRect(6, 3, 34, 4), line2));
  window->flags &= static_cast<uint8_t>(~tv::wfClose);
  return window;
}

void WaitWithNotice(unsigned ms) {
  // Inserting a window only asks for a repaint, so the flush has to come before the delay. Without
  // an application there is nothing to flush, and only the wait remains.
  if (tv::TProgram::application != nullptr) tv::TProgram::application->Flush();
  dos::Clock().Delay(ms);
}

void ReportNoMoreRecords() {
  tv::MessageBox("Nicht mehr Datensätze erlaubt !"_cp, tv::mfError | tv::mfOKButton);
}
