// The notice windows titled "Meldung": the two-line message window and the
// progress window of record loops.
#include <gtest/gtest.h>

#include <memory>

#include "dos/cp437.h"
#include "support/apptest.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/statictext.h"
#include "workspace/progress.h"

// Checks the text of the progress line by itself, then both windows as they appear on the screen.
// The message window comes unowned, and the test inserts, selects and destroys it; the progress
// window is on the desktop for just as long as its object lives. Screen checks follow a Run(), so
// that changes have been drawn.
TEST(ProgressLine, RightAlignsTheNumberAfterTheWord) {
  // The second argument is a minimum width: 42 in five cells gets three blanks of padding after
  // the fixed one.
  EXPECT_EQ(ProgressLine(42, 5), "      Datensatz  :    42");
  EXPECT_EQ(ProgressLine(12345, 5), "      Datensatz  : 12345");
  EXPECT_EQ(ProgressLine(0, 4), "      Datensatz  :    0");
  EXPECT_EQ(ProgressLine(123456, 5), "      Datensatz  : 123456");  // wider numbers are not cut
}

TEST_F(AppTest, MessageWindowShowsTwoLinesAndCannotBeClosed) {
  TCatalogApp& app = App();
  std::unique_ptr<tv::TDialog> window(
      app.NewMessageWindow(" Die aktuelle Datenbank wird", "       geschlossen !"));
  EXPECT_EQ(window->owner, nullptr);  // not shown yet
  EXPECT_EQ(window->GetBounds(), tv::TRect(21, 5, 61, 11));
  EXPECT_EQ(window->GetTitle(), "Meldung");
  EXPECT_EQ(window->flags & tv::wfClose, 0);
  // The desktop gets a plain pointer and the unique_ptr stays the owner, so the window is
  // destroyed by the reset below.
  tv::TProgram::deskTop->Insert(window.get());
  window->Select();
  Term().Key("Esc").Key("Ctrl-F3").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  // On the screen: desktop line 5 is screen line 6.
  EXPECT_EQ(Text(21, 6, 40).find("[■]"), std::string::npos);
  EXPECT_NE(Text(21, 6, 40).find(" Meldung "), std::string::npos);
  EXPECT_EQ(Text(27, 8, 29), " Die aktuelle Datenbank wird ");
  EXPECT_EQ(Text(27, 9, 28), "       geschlossen !        ");
  EXPECT_EQ(window->owner, tv::TProgram::deskTop);  // neither key closed it
  // The caller disposes it.
  window.reset();
  Term().Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  ExpectNotOnScreen("Meldung");
}

TEST_F(AppTest, ProgressWindowShowsOneLineWhileItLives) {
  App();
  {
    TProgressWindow progress;
    progress.ShowRecord(7);
    Term().Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_NE(Text(20, 7, 40).find(" Meldung "), std::string::npos);
    EXPECT_EQ(Text(20, 7, 40).find("[■]"), std::string::npos);
    EXPECT_EQ(Text(25, 9, 30), "      Datensatz  :     7      ");
    // The last number has five digits, one more than the width of 4 asked for, and must still show
    // in full.
    for (int i = 1; i <= 10000; ++i) progress.ShowRecord(i, 4);
    Term().Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_EQ(Text(25, 9, 30), "      Datensatz  : 10000      ");
    progress.SetText("C:\\BILDER");
    Term().Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    // The tenth cell held the "e" of "Datensatz"; the blank there shows that the old line was
    // overwritten.
    EXPECT_EQ(Text(25, 9, 10), "C:\\BILDER ");
  }
  Term().Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  ExpectNotOnScreen("Meldung");
  ExpectNotOnScreen("Datensatz");
}
