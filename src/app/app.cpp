// The application object: start-up, command dispatch, idle work, shut-down.
#include "app/app.h"

#include <array>
#include <memory>

#include "app/dispatch.h"
#include "report/output.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/gadgets.h"
#include "workspace/commands.h"

namespace {

using enum TCommandChecks;

// Turns a method without arguments into a free function that takes the application, the form in
// which HandleEvent calls a route's handler. A method that needs an argument, such as OutputRun,
// gets a lambda in the table instead.
template <void (TCatalogApp::*Method)()>
void Call(TCatalogApp& app) {
  (app.*Method)();
}

// Every command of the program that the application handles itself; the
// found-files dialog handles its two commands on its own.
const std::array kRoutes = std::to_array<TCommandRoute>({
    {cmAbout, None, &Call<&TCatalogApp::AboutBox>},
    {cmOpenDatabase, None, &Call<&TCatalogApp::OpenDatabase>},
    {cmDirectoryList, None, &Call<&TCatalogApp::DirectoryList>},
    {cmDosShell, None, &Call<&TCatalogApp::DosShell>},
    {cmCloseDatabase, None, &Call<&TCatalogApp::CloseDatabase>},
    {cmReadDisk, Open, &Call<&TCatalogApp::ReadDisk>},
    {cmEditEntry, OpenEntries, &Call<&TCatalogApp::EditEntry>},
    {cmDeleteEntry, OpenEntries, &Call<&TCatalogApp::DeleteEntry>},
    {cmTextExport, OpenEntries, &Call<&TCatalogApp::TextExport>},
    {cmChangeDir, None, &Call<&TCatalogApp::ChangeDirectory>},
    {cmEntryInfo, OpenEntries, &Call<&TCatalogApp::EntryInfo>},
    {cmShowPicture, OpenEntries, &Call<&TCatalogApp::ShowPicture>},
    {cmToolOptions, None, &Call<&TCatalogApp::ToolOptions>},
    {cmFindFile, OpenEntries, &Call<&TCatalogApp::FindFile>},
    {cmNewDatabase, None, &Call<&TCatalogApp::NewDatabase>},
    {cmCopyPicture, OpenEntries, &Call<&TCatalogApp::CopyPicture>},
    {cmEditPicture, OpenEntries, &Call<&TCatalogApp::EditPicture>},
    {cmOutputOptions, None, &Call<&TCatalogApp::OutputOptions>},
    {cmTextImport, Open, &Call<&TCatalogApp::TextImport>},
    {cmDbfImport, Open, &Call<&TCatalogApp::DbfImport>},
    {cmOutputCurrent, OpenEntries, [](TCatalogApp& app) { app.OutputRun(OutputScopeCurrent); }},
    {cmFormFile, None, &Call<&TCatalogApp::ChooseFormFile>},
    {cmPackDatabase, OpenEntries, &Call<&TCatalogApp::PackDatabase>},
    {cmOutputByCriteria, OpenEntries, [](TCatalogApp& app) { app.OutputRun(OutputScopeCriteria); }},
    {cmOutputAll, OpenEntries, [](TCatalogApp& app) { app.OutputRun(OutputScopeAll); }},
    {cmExactSearch, OpenEntries, &Call<&TCatalogApp::ExactSearch>},
    {cmFindNext, OpenEntries, &Call<&TCatalogApp::FindNext>},
    {cmNewEntry, Open, &Call<&TCatalogApp::AddNewEntry>},
    {cmStatistics, OpenEntries, &Call<&TCatalogApp::ShowStatistics>},
});

}  // namespace

// The span views the table itself, which lives as long as the program, so a caller may keep it.
std::span<const TCommandRoute> CommandRoutes() { return kRoutes; }

// Searches in table order, so the first of two routes for one command would win. A command without
// a route gives nullptr, and HandleEvent then leaves its event uncleared.
const TCommandRoute* FindCommandRoute(uint16_t command) {
  for (const TCommandRoute& route : kRoutes)
    if (route.command == command) return &route;
  return nullptr;
}

// The base TApplication is built before TWorkspace, so the functions handed to it are static and
// must not rely on workspace fields.
TCatalogApp::TCatalogApp(tv::TDriver& driver)
    : TApplication(driver, &TCatalogApp::InitStatusLine, &TCatalogApp::InitMenuBar,
                   &tv::TProgram::InitDeskTop) {
  // The clock over the right end of the menu bar; it follows that corner.
  tv::TRect r = GetExtent();
  // On a screen 80 columns wide this spans columns 71 to 79, as the right edge b is exclusive.
  r.a.x = r.b.x - 9;
  r.b.y = r.a.y + 1;
  ClockView = new tv::TClockView(r);
  ClockView->growMode = tv::gfGrowLoX | tv::gfGrowHiX;
  Insert(ClockView);

  // The free memory over the right end of the status line, one column in.
  r = GetExtent();
  r.b.x -= 1;
  // Counted from the edge already moved in: with 80 columns b.x is 79 and a.x 70, which leaves the
  // last column free.
  r.a.x = r.b.x - 9;
  r.a.y = r.b.y - 1;
  HeapView = new tv::THeapView(r);
  HeapView->growMode = tv::gfGrowAll;
  Insert(HeapView);

  EntryList = std::make_unique<tv::TStringCollection>(1000, 1000, true);
  ReadConfiguration();
  MakeDatabaseWindow();
  MakeRecordDialog();
  ScanDialog = std::make_unique<TScanDialog>();
  DatabaseTable = std::make_unique<TDbfTable>();
  DatabaseOpen = false;
  DatabaseFileName.clear();
  OutputDestination = 2;
  OutputFileName.clear();
  SearchCriteria = EntryRecord{};
}

// The body runs before the bases are destroyed, so the workspace's table still exists while the
// catalogue is closed.
TCatalogApp::~TCatalogApp() { CloseDatabase(); }

// The base class goes first; an event it has consumed is no longer evCommand and ends here.
void TCatalogApp::HandleEvent(tv::TEvent& event) {
  TApplication::HandleEvent(event);
  if (event.what != tv::evCommand) return;
  const TCommandRoute* route = FindCommandRoute(event.message.command);
  if (route == nullptr) return;
  if (PassesChecks(*this, route->checks) && route->handler != nullptr) route->handler(*this);
  // Also reached when the checks refuse the command: it counts as handled either way.
  ClearEvent(event);
}

// Both views are used without a null check, so the constructor must have made them before the
// event loop runs.
void TCatalogApp::Idle() {
  TApplication::Idle();
  ClockView->Update();
  HeapView->Update();
}
