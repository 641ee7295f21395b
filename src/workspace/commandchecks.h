// The checks made before a command's handler runs: a catalogue must be open
// ("open"), and it must hold entries ("entries"). The route table of the
// application (app/dispatch.h) names them per command; handlers that are
// also reached otherwise make them again.
#pragma once

class TWorkspace;

enum class TCommandChecks { None, Open, OpenEntries };

// Makes the checks in their fixed order and reports the first that fails
// (ReportNoDatabase, ReportNoEntries). True when the handler may run.
bool PassesChecks(TWorkspace& app, TCommandChecks checks);
