// The handlers of reports: the output options, the form file, the output
// runs with their renderings, and the matcher over the open catalogue with
// the kept criteria, which the exact search shares. Each works on the
// workspace it is given; TCatalogApp's methods of the same names call them.
#pragma once
#include <cstdint>

#include "entry/entryrecord.h"
#include "report/form.h"

class TWorkspace;

namespace report {

// Optionen, Ausgabe: where reports go.
void OutputOptions(TWorkspace& app);
// Import/Export, Formulardatei: the form every report renders.
void ChooseFormFile(TWorkspace& app);
// An output run over the scope's entries (report/output.h), delivered to the
// chosen destination.
void OutputRun(TWorkspace& app, uint16_t OutputScope);
// The renderings of the three scopes; they tell how the rendering went.
TRenderStatus OutputCurrentEntry(TWorkspace& app, TReportFiles& files);
TRenderStatus OutputAllEntries(TWorkspace& app, TReportFiles& files);
// rendered: whether at least one record matched and was rendered.
TRenderStatus OutputByCriteria(TWorkspace& app, TReportFiles& files, bool& rendered);

// The matcher (report/criteria.h) over DatabaseTable: the first match of
// criteria, which become the kept SearchCriteria, and the next one after the
// last match; kNoMatch when there is none. NextMatchRecord follows a match.
int32_t FindFirstMatch(TWorkspace& app, const EntryRecord& criteria);
int32_t FindNextMatch(TWorkspace& app);

}  // namespace report
