// The text viewer window: reading the file, the scroll limits, drawing from
// the scroll offset, resizing, the window numbers.
#include <string>
#include <vector>

#include "report/viewer.h"
#include "report_fixture.h"
#include "tv/desktop.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "tv/scrollbar.h"

namespace reporttest {
namespace {

// The viewer's row r is screen row 2 + r from column 1 (desktop from row 1,
// the frame around).
class ViewerTest : public ReportTest {
 protected:
  TTextViewerWindow* Show(const std::string& bytes) {
    WriteFile("TEXT.TXT", bytes);
    Start();
    auto* window = new TTextViewerWindow("TEXT.TXT");
    tv::TProgram::deskTop->Insert(window);
    App().Flush();
    return window;
  }
  std::string Row(int r) { return Text(1, 2 + r, 78); }
};

// Line i: its number and then letters up to the length given.
std::string NumberedLine(int i, size_t length) {
  std::string line = std::to_string(i) + ":";
  while (line.size() < length) line += static_cast<char>('a' + line.size() % 26);
  return line;
}

TEST_F(ViewerTest, ScrollLimitsFollowTheLongestLineAndTheLineCount) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += NumberedLine(i, i == 7 ? 100 : 40) + "\r\n";
  TTextViewerWindow* window = Show(text);
  TTextViewer* viewer = window->Viewer();
  EXPECT_EQ(viewer->size, (tv::TPoint{78, 21}));
  EXPECT_EQ(viewer->limit, (tv::TPoint{100, 30}));
  EXPECT_EQ(viewer->hScrollBar->maxVal, 100 - 78);
  EXPECT_EQ(viewer->vScrollBar->maxVal, 30 - 21);
  EXPECT_EQ(window->GetTitle(), "TEXT.TXT");
  EXPECT_NE(window->options & tv::ofTileable, 0);
  EXPECT_EQ(Row(0), NumberedLine(0, 40) + std::string(38, ' '));

  // Scrolled right by 10: every line from its eleventh character.
  viewer->ScrollTo(10, 7);
  App().Flush();
  EXPECT_EQ(Row(0), NumberedLine(7, 100).substr(10, 78));
  EXPECT_EQ(Row(1), NumberedLine(8, 40).substr(10) + std::string(48, ' '));
  // The keys reach the bars: End shows the last columns, Ctrl-PgDn the last lines.
  Term().Key("End").Key("Ctrl-PgDn");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(viewer->delta, (tv::TPoint{22, 9}));
  EXPECT_EQ(Row(20), NumberedLine(29, 40).substr(22) + std::string(60, ' '));
}

TEST_F(ViewerTest, RowsBeyondTheLastLineStayBlankAndResizingReappliesTheLimit) {
  TTextViewerWindow* window = Show("eins\r\n\r\ndrei\r\nvier\r\nfünf, das ist die längste Zeile"_cp);
  TTextViewer* viewer = window->Viewer();
  EXPECT_EQ(Row(0).substr(0, 5), "eins ");
  EXPECT_EQ(Row(1), std::string(78, ' '));
  EXPECT_EQ(Row(2).substr(0, 5), "drei ");
  EXPECT_EQ(Row(5), std::string(78, ' '));
  EXPECT_EQ(viewer->vScrollBar->maxVal, 0);
  // Smaller: 18 x 4 inside, the bars' ranges follow.
  window->Locate(tv::TRect(0, 0, 20, 6));
  EXPECT_EQ(viewer->size, (tv::TPoint{18, 4}));
  EXPECT_EQ(viewer->vScrollBar->maxVal, 5 - 4);
  EXPECT_EQ(viewer->hScrollBar->maxVal, 31 - 18);
  viewer->ScrollTo(12, 1);
  // Larger again: the offset is pulled back so that the content fills the view.
  window->Locate(tv::TRect(0, 0, 80, 23));
  EXPECT_EQ(viewer->vScrollBar->maxVal, 0);
  EXPECT_EQ(viewer->hScrollBar->maxVal, 0);
  EXPECT_EQ(viewer->delta, (tv::TPoint{0, 0}));
  App().Flush();
  EXPECT_EQ(Row(4).substr(0, 34), "fünf, das ist die längste Zeile ");
  EXPECT_EQ(Row(20), std::string(78, ' '));
}

TEST_F(ViewerTest, EmptyFilesLongLinesAndControlBytes) {
  TTextViewerWindow* window = Show("");
  EXPECT_TRUE(window->Viewer()->Lines().empty());
  EXPECT_EQ(window->Viewer()->limit, (tv::TPoint{0, 0}));

  window = Show(std::string(300, 'x') + "\r\n\x01\x1B[2J\x07");
  ASSERT_EQ(window->Viewer()->Lines().size(), 2u);
  EXPECT_EQ(window->Viewer()->Lines()[0].size(), 255u);
  EXPECT_EQ(window->Viewer()->limit.x, 255);
  // Control bytes are drawn as their glyphs, never sent as controls.
  EXPECT_EQ(Row(1).substr(0, 12), "☺←[2J•");
}

TEST_F(ViewerTest, AFileThatCannotBeOpenedIsReported) {
  Start();
  std::string text;
  Term().Checkpoint([&] { text = MessageBoxText(); }).Key("Enter");
  TTextViewerWindow window("FEHLT.TXT");
  EXPECT_EQ(text, "Cannot open file FEHLT.TXT.");
  EXPECT_FALSE(window.Viewer()->Valid(tv::cmValid));
  EXPECT_TRUE(window.Viewer()->Lines().empty());
}

TEST_F(ViewerTest, TheWindowCommandsWorkOnIt) {
  TTextViewerWindow* window = Show("eins\r\nzwei");
  const tv::TRect full = window->GetBounds();
  // Filling the desktop already, zooming keeps it so.
  Term().Key("F5");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(window->GetBounds(), full);
  // Smaller by keyboard resizing, then zoomed and back.
  Term().Key("Ctrl-F5").Key(tv::kbLeft, tv::kbShift).Key(tv::kbUp, tv::kbShift).Key("Enter");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  const tv::TRect smaller(0, 0, full.b.x - 1, full.b.y - 1);
  EXPECT_EQ(window->GetBounds(), smaller);
  EXPECT_EQ(window->Viewer()->size, (tv::TPoint{smaller.b.x - 2, smaller.b.y - 2}));
  Term().Key("F5");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(window->GetBounds(), full);
  Term().Key("F5");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(window->GetBounds(), smaller);
  // F6 brings the database window to the front, and back; Ctrl-F3 closes.
  Term().Key("F6");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(tv::TProgram::deskTop->current, App().DatabaseWindow);
  Term().Key("F6").Key("Ctrl-F3");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(tv::TProgram::deskTop->current, App().DatabaseWindow);
  for (tv::TView* v : tv::TProgram::deskTop->Children()) EXPECT_EQ(dynamic_cast<TTextViewerWindow*>(v), nullptr);
}

TEST_F(ViewerTest, EveryWindowGetsTheNextNumber) {
  const int first = TTextViewerWindow::NextWindowNumber;
  TTextViewerWindow* a = Show("a");
  TTextViewerWindow* b = Show("b");
  EXPECT_EQ(a->number, first);
  EXPECT_EQ(b->number, first + 1);
  a->Close();
  EXPECT_EQ(Show("c")->number, first + 2);  // never given again
}

}  // namespace
}  // namespace reporttest
