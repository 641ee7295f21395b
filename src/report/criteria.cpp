#include "report/criteria.h"

#include <string>
#include <string_view>
#include <vector>

#include "dos/cp437.h"
#include "report/form.h"
#include "report/handlers.h"
#include "tv/commands.h"
#include "workspace/workspace.h"

namespace {

struct TCriterion {
  std::string_view fieldName;
  std::string wanted;
};

// The criteria that are filled in, in the order they are tested; taken once
// for a whole walk.
std::vector<TCriterion> FilledIn(const EntryRecord& criteria) {
  std::vector<TCriterion> filled;
  for (int place = 0; place < EntryFieldCount; ++place) {
    std::string wanted = EntryValue(criteria, place);
    if (!wanted.empty()) filled.push_back({EntryFields[place].Name, std::move(wanted)});
  }
  return filled;
}

// The test stops at the first field that fails.
bool Matches(const TDbfTable& table, const std::vector<TCriterion>& filled) {
  for (const TCriterion& c : filled)
    if (DbfFieldText(table, c.fieldName).find(c.wanted) == std::string_view::npos) return false;
  return true;
}

}  // namespace

bool RecordMatches(const TDbfTable& table, const EntryRecord& criteria) {
  return Matches(table, FilledIn(criteria));
}

int32_t FindMatchFrom(TDbfTable& table, const EntryRecord& criteria, int32_t from) {
  int32_t n = from < 1 ? 1 : from;
  if (n > table.RecordCount) return kNoMatch;
  const std::vector<TCriterion> filled = FilledIn(criteria);
  DbfGoto(table, n);
  while (n <= table.RecordCount) {
    if (Matches(table, filled)) return n;
    DbfSkip(table);
    ++n;
  }
  return kNoMatch;
}

int32_t report::FindFirstMatch(TWorkspace& app, const EntryRecord& criteria) {
  app.SearchCriteria = criteria;
  const int32_t n = FindMatchFrom(*app.DatabaseTable, app.SearchCriteria, 1);
  if (n != kNoMatch) app.NextMatchRecord = n + 1;
  return n;
}

// Before any first match NextMatchRecord is 0 and names no record: the walk
// then starts at record 1.
int32_t report::FindNextMatch(TWorkspace& app) {
  const int32_t n = FindMatchFrom(*app.DatabaseTable, app.SearchCriteria, app.NextMatchRecord);
  if (n != kNoMatch) app.NextMatchRecord = n + 1;
  return n;
}

// The matching records go out in record order. A cancelled dialog renders
// nothing and keeps the criteria.
TRenderStatus report::OutputByCriteria(TWorkspace& app, TReportFiles& files, bool& rendered) {
  rendered = false;
  EntryRecord criteria = app.SearchCriteria;
  if (app.RunRecordDialog("Kriterien für die Ausgabe"_cp, criteria) == tv::cmCancel)
    return TRenderStatus::Ok;
  for (int32_t n = FindFirstMatch(app, criteria); n != kNoMatch; n = FindNextMatch(app)) {
    rendered = true;
    const TRenderStatus status = RenderForm(*app.DatabaseTable, n, files);
    if (status != TRenderStatus::Ok) return status;
  }
  return TRenderStatus::Ok;
}
