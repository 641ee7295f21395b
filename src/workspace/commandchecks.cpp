/*
 * Refuses a command at the first unmet condition, so entries are counted only once a catalogue is
 * known to be open.
 */
#include "workspace/commandchecks.h"

#include "tv/collection.h"
#include "workspace/workspace.h"

bool PassesChecks(TWorkspace& app, TCommandChecks checks) {
  using enum TCommandChecks;
  if (checks == None) return true;
  if (!app.DatabaseOpen) {
    app.ReportNoDatabase();
    return false;
  }
  if (checks == OpenEntries && app.EntryList->Count() == 0) {
    app.ReportNoEntries();
    return false;
  }
  return true;
}
