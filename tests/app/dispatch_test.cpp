// Command dispatch: which checks each command makes before its handler, and
// what the user sees when one fails.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/dispatch.h"
#include "entry/entryline.h"
#include "support/apptest.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "workspace/commands.h"

namespace {

using enum TCommandChecks;

// The documented table: command -> checks made first.
const std::map<uint16_t, TCommandChecks> kExpectedChecks = {
    {cmAbout, None},           {cmOpenDatabase, None},     {cmDirectoryList, None},
    {cmDosShell, None},        {cmCloseDatabase, None},    {cmReadDisk, Open},
    {cmEditEntry, OpenEntries}, {cmDeleteEntry, OpenEntries}, {cmTextExport, OpenEntries},
    {cmChangeDir, None},       {cmEntryInfo, OpenEntries}, {cmShowPicture, OpenEntries},
    {cmToolOptions, None},     {cmFindFile, OpenEntries},  {cmNewDatabase, None},
    {cmCopyPicture, OpenEntries}, {cmEditPicture, OpenEntries}, {cmOutputOptions, None},
    {cmTextImport, Open},      {cmDbfImport, Open},        {cmOutputCurrent, OpenEntries},
    {cmFormFile, None},        {cmPackDatabase, OpenEntries}, {cmOutputByCriteria, OpenEntries},
    {cmOutputAll, OpenEntries}, {cmExactSearch, OpenEntries}, {cmFindNext, OpenEntries},
    {cmNewEntry, Open},        {cmStatistics, OpenEntries},
};

constexpr const char* kNoDatabase =
    "Es ist keine Datenbank geöffnet. Bitte öffnen Sie erst eine Datenbank (F3) !";
constexpr const char* kNoEntries = "Es sind keine Daten in der Datenbank gespeichert !";

tv::TEvent Command(uint16_t command) {
  tv::TEvent event;
  event.what = tv::evCommand;
  event.message.command = command;
  return event;
}

}  // namespace

TEST(Dispatch, RoutesEveryProgramCommandWithItsChecks) {
  std::map<uint16_t, TCommandChecks> routed;
  for (const TCommandRoute& route : CommandRoutes())
    EXPECT_TRUE(routed.emplace(route.command, route.checks).second) << route.command;
  EXPECT_EQ(routed, kExpectedChecks);
  // The found-files dialog's commands and the framework's are not routed.
  for (uint16_t command : std::initializer_list<uint16_t>{cmTakeOverAll, cmTakeOver, tv::cmQuit, tv::cmMenu, tv::cmClose,
                           tv::cmZoom, tv::cmResize, tv::cmNext, tv::cmOK, tv::cmCancel})
    EXPECT_EQ(FindCommandRoute(command), nullptr) << command;
}

// Each command that needs a catalogue, sent while none is open, and while an
// empty one is open: the refusal's text in an error box, closed with Enter.
TEST_F(AppTest, CommandsRefuseWithoutCatalogueOrEntries) {
  struct TCase {
    bool open;
    TCommandChecks checks;
    const char* refusal;
  };
  for (const TCase& c : {TCase{false, Open, kNoDatabase}, TCase{false, OpenEntries, kNoDatabase},
                         TCase{true, OpenEntries, kNoEntries}}) {
    App().DatabaseOpen = c.open;
    for (const auto& [command, checks] : kExpectedChecks) {
      if (checks != c.checks) continue;
      SCOPED_TRACE(testing::Message() << "command " << command << (c.open ? " open" : " closed"));
      std::string shown, title;
      Term().Event(Command(command)).Checkpoint([&] {
        shown = MessageBoxText();
        title = MessageBoxTitle();
      }).Key("Enter");
      EXPECT_EQ(Run(), TRunEnd::MainLoop);
      EXPECT_EQ(shown, c.refusal);
      EXPECT_EQ(title, "Error");
      ExpectNotOnScreen("Error");  // the box is gone again
    }
  }
  App().DatabaseOpen = false;
  EXPECT_EQ(App().EntryList->Count(), 0);
}

// The checks themselves, in their order: no catalogue wins over no entries.
TEST_F(AppTest, ChecksPassOnlyWithWhatTheyNeed) {
  TCatalogApp& app = App();
  struct TCase {
    bool open;
    int entries;
    TCommandChecks checks;
    bool passes;
    const char* refusal;  // nullptr: no box
  };
  const TCase cases[] = {
      {false, 0, None, true, nullptr},         {false, 0, Open, false, kNoDatabase},
      {false, 0, OpenEntries, false, kNoDatabase}, {true, 0, Open, true, nullptr},
      {true, 0, OpenEntries, false, kNoEntries},  {true, 1, OpenEntries, true, nullptr},
      {true, 1, None, true, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.open << " " << c.entries << " " << static_cast<int>(c.checks));
    app.DatabaseOpen = c.open;
    app.EntryList->FreeAll();
    for (int i = 0; i < c.entries; ++i) app.EntryList->Insert(MakeEntryLine("A.GIF", 1));
    std::string shown = "(none)";
    if (c.refusal != nullptr) Term().Checkpoint([&] { shown = MessageBoxText(); }).Key("Enter");
    EXPECT_EQ(PassesChecks(app, c.checks), c.passes);
    EXPECT_EQ(shown, c.refusal != nullptr ? c.refusal : "(none)");
    EXPECT_EQ(Term().Pending(), 0u);
  }
  app.DatabaseOpen = false;
  app.EntryList->FreeAll();
}
