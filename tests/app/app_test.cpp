// The application object: its state after start-up, the two corner
// gadgets, following the terminal's size, and the ways to quit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "dos/clock.h"
#include "dos/cp437.h"
#include "entry/catalogschema.h"
#include "support/apptest.h"
#include "support/watchclock.h"
#include "tv/collection.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/gadgets.h"
#include "tv/menus.h"
#include "tv/statusline.h"

// The corner views are checked against an 80 by 25 screen: the clock takes the last nine columns
// of the top line (80 - 9 = 71), the memory figure ends one column before the edge, and the
// desktop has the lines between the top and the bottom one.
TEST_F(AppTest, StartsWithEverythingBuiltAndNoCatalogue) {
  TCatalogApp& app = App();
  EXPECT_FALSE(app.DatabaseOpen);
  ASSERT_NE(app.EntryList, nullptr);
  EXPECT_EQ(app.EntryList->Count(), 0);
  EXPECT_EQ(app.EntryList->Limit(), 1000);
  EXPECT_EQ(app.EntryList->Delta(), 1000);
  EXPECT_TRUE(app.EntryList->duplicates);
  ASSERT_NE(app.RecordDialog, nullptr);
  EXPECT_EQ(app.RecordDialog->owner, nullptr);  // built, not shown
  EXPECT_NE(app.ScanDialog, nullptr);
  EXPECT_NE(app.DatabaseTable, nullptr);
  EXPECT_EQ(app.ViewerPath, "");
  EXPECT_EQ(app.EditorPath, "");
  EXPECT_EQ(app.DatabaseFileName, "");
  EXPECT_EQ(app.OutputDestination, 2);
  EXPECT_EQ(app.OutputFileName, "");
  EXPECT_EQ(app.FormFileName, "");
  EXPECT_EQ(app.CopyTargetDir, "");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(EntryValue(app.SearchCriteria, i), "");
  EXPECT_EQ(app.NextMatchRecord, 0);
  EXPECT_EQ(app.ClockView->owner, &app);
  EXPECT_EQ(app.ClockView->GetBounds(), tv::TRect(71, 0, 80, 1));
  EXPECT_EQ(app.HeapView->owner, &app);
  EXPECT_EQ(app.HeapView->GetBounds(), tv::TRect(70, 24, 79, 25));
  EXPECT_EQ(tv::TProgram::deskTop->GetBounds(), tv::TRect(0, 1, 80, 24));
}

// The waits add up to 0, 999, 1000, 1500, 2000 and 63000 ms. The display therefore changes at the
// third, fifth and sixth look, and the last one shows 63 seconds after the start, 10:01:03.
TEST_F(AppTest, ClockTicksOnceASecondWhileIdle) {
  std::vector<std::string> shown;
  auto look = [&] { shown.push_back(Text(70, 0, 10)); };
  Term().Wait(0).Checkpoint(look).Wait(999).Checkpoint(look).Wait(1).Checkpoint(look);
  Term().Wait(500).Checkpoint(look).Wait(500).Checkpoint(look).Wait(61000).Checkpoint(look);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  // Column 70 still belongs to the menu bar; the clock's ninth column is blank.
  EXPECT_EQ(shown, (std::vector<std::string>{" 10:00:00 ", " 10:00:00 ", " 10:00:01 ", " 10:00:01 ",
                                             " 10:00:02 ", " 10:01:03 "}));
}

TEST_F(AppTest, FreeMemoryStandsRightAlignedBeforeTheLastColumn) {
  Term().Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  // The expected figure is read from the view itself, since free memory differs from run to run.
  std::string figure = std::to_string(App().HeapView->Shown());
  // Must stop the test on failure: a longer figure would make the unsigned 9 - size() below wrap
  // to a huge count.
  ASSERT_LE(figure.size(), 9u);
  EXPECT_EQ(Text(70, 24, 9), std::string(9 - figure.size(), ' ') + figure);
  EXPECT_EQ(Text(79, 24, 1), " ");
}

// The application's Idle asks the free-memory view to update; the view
// redraws only when its figure changed. A view with a figure of our own
// stands in for the real one, at its place.
TEST_F(AppTest, FreeMemoryIsRedrawnOnlyWhenItChanges) {
  TCatalogApp& app = App();
  uint64_t figure = 123456;
  // The bounds are copied before the real view is destroyed, as its replacement needs them.
  const tv::TRect bounds = app.HeapView->GetBounds();
  tv::Destroy(app.HeapView);
  // The lambda holds figure by reference, so assigning to it at a checkpoint changes what the view
  // reads at its next update.
  app.HeapView = new tv::THeapView(bounds, [&figure] { return figure; });
  app.Insert(app.HeapView);
  uint64_t before = 0, unchanged = 0, changed = 0;
  std::string text;
  Term().Wait(0).Checkpoint([&] { before = Term().UpdateCount(); });
  // Two more idle rounds with the same figure must leave the update count alone. Only after that
  // count is taken does the figure become 99, for the round that follows.
  Term().Wait(0).Wait(0).Checkpoint([&] { unchanged = Term().UpdateCount(); figure = 99; });
  Term().Wait(0).Checkpoint([&] { changed = Term().UpdateCount(); text = Text(70, 24, 9); });
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(unchanged, before);
  EXPECT_GT(changed, unchanged);
  EXPECT_EQ(text, "       99");
}

TEST_F(AppTest, GadgetsFollowTheCornersWhenTheTerminalResizes) {
  Term().Resize(100, 30).Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(App().ClockView->GetBounds(), tv::TRect(91, 0, 100, 1));
  EXPECT_EQ(App().HeapView->GetBounds(), tv::TRect(90, 29, 99, 30));
  EXPECT_EQ(App().DatabaseWindow->GetBounds(), tv::TRect(10, 2, 70, 20));
  EXPECT_EQ(Text(91, 0, 8), "10:00:00");
}

TEST_F(AppTest, QuitsByAltX) {
  Term().Key("Alt-X");
  EXPECT_EQ(Run(), TRunEnd::Quit);
}

TEST_F(AppTest, QuitsByTheFileMenu) {
  // The checkpoint sees the open menu before "p" picks the entry, so a menu that failed to open is
  // told apart from a wrong hot key.
  Term().Key("Alt-D").Checkpoint([&] { ExpectOnScreen("Programmende"); }).Key("p");
  EXPECT_EQ(Run(), TRunEnd::Quit);
}

TEST_F(AppTest, QuitsByTheStatusLine) {
  // The wait lets the status line be drawn before it is searched. A failed ASSERT leaves only this
  // lambda, but then no click is queued either.
  Term().Wait(0).Checkpoint([&] {
    auto exit = Term().Find("Alt-X Exit");
    ASSERT_TRUE(exit.has_value());
    Term().Click(exit->x + 2, exit->y);
  });
  EXPECT_EQ(Run(), TRunEnd::Quit);
}

// The application's end closes an open catalogue with its one-second notice;
// with none open it ends without a wait.
TEST_F(AppTest, QuittingClosesAnOpenCatalogueWithTheNotice) {
  for (bool open : {true, false}) {
    SCOPED_TRACE(open ? "catalogue open" : "none open");
    // The test builds its own application because the notice appears while that object is
    // destroyed, which has to happen inside the loop.
    auto app = std::make_unique<TCatalogApp>(Term());
    if (open) {
      SetCatalogSchema(*app->DatabaseTable);
      DbfCreate(*app->DatabaseTable, "KAT.DBF");
      ASSERT_EQ(DbfResult, 0);
      // Set by hand, since the table is created directly and not through a command.
      app->DatabaseOpen = true;
    }
    TWatchingClock watch(Term());
    dos::InstallClock(&watch);  // the application's end puts back the clock it found
    Term().Key("Alt-X");
    app->Run();
    // Destroyed while watch still exists, because the closing notice waits on that clock.
    app.reset();
    if (!open) {
      EXPECT_TRUE(watch.delays.empty());
      continue;
    }
    // Exactly one wait of 1000 ms is expected. The check is an ASSERT because screens[0] is read
    // next.
    ASSERT_EQ(watch.delays, std::vector<unsigned>{1000});
    const std::string& screen = watch.screens[0];
    EXPECT_NE(screen.find(" Die aktuelle Datenbank wird"), std::string::npos) << screen;
    EXPECT_NE(screen.find("       geschlossen !"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Meldung "), std::string::npos) << screen;
  }
}
