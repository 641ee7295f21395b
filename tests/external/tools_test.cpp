// The tool settings dialog: the two paths for the rest of the run, cut to
// the 70 characters of its input lines only when it is confirmed.
#include <gtest/gtest.h>

#include <string>

#include "dos/cp437.h"
#include "external/external_fixture.h"
#include "external/tools.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "workspace/commands.h"

namespace {

using exttest::ExternalTest;

const std::string kLongViewer = "/opt/viewers/" + std::string(80, 'v') + "/show";
const std::string kLongEditor = "/opt/editors/" + std::string(75, 'e') + "/paint";

class ToolsTest : public ExternalTest {
 protected:
  void SetUp() override {
    WriteFile("GRDEX.INI", kLongViewer + "\r\n" + kLongEditor + "\r\n");
    Start();
    ASSERT_EQ(App().ViewerPath, kLongViewer);
  }
  // The dialog's record while it is open (from a checkpoint).
  ToolPaths Shown() {
    ToolPaths paths;
    if (auto* dialog = dynamic_cast<tv::TDialog*>(App().TopView())) dialog->GetData(&paths);
    return paths;
  }
};

TEST_F(ToolsTest, DialogShowsThePathsCutAndCancelKeepsThemWhole) {
  ToolPaths shown;
  std::string title;
  bool viewerFocused = false;
  SendCommand(cmToolOptions);
  Term().Checkpoint([&] {
    shown = Shown();
    title = ModalTitle();
    auto* dialog = dynamic_cast<tv::TDialog*>(App().TopView());
    auto* line = dialog ? dynamic_cast<tv::TInputLine*>(dialog->Current()) : nullptr;
    viewerFocused = line && line->GetBounds().a.y == 5;
  });
  Term().Type("anything").Key("Esc").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(title, "Zusatzprogramme");
  EXPECT_TRUE(viewerFocused);
  EXPECT_EQ(shown.Viewer.Str(), kLongViewer.substr(0, 70));
  EXPECT_EQ(shown.Editor.Str(), kLongEditor.substr(0, 70));
  EXPECT_EQ(App().ViewerPath, kLongViewer);
  EXPECT_EQ(App().EditorPath, kLongEditor);
  // The "Abbruc~h~" button does the same.
  SendCommand(cmToolOptions);
  Term().Key("Alt-H").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(App().ViewerPath, kLongViewer);
}

TEST_F(ToolsTest, OkCutsToSeventyAndAnEmptyFieldEmptiesThePath) {
  SendCommand(cmToolOptions);
  Term().Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(App().ViewerPath, kLongViewer.substr(0, 70));
  EXPECT_EQ(App().EditorPath, kLongEditor.substr(0, 70));

  // The viewer's line is selected on entry: Del empties it.
  SendCommand(cmToolOptions);
  Term().Key("Del").Key("Tab").Type("/usr/bin/gimp").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(App().ViewerPath, "");
  EXPECT_EQ(App().EditorPath, "/usr/bin/gimp");

  // Nothing is written back: the next start reads the file's paths again.
  EXPECT_EQ(ReadFile("GRDEX.INI"), kLongViewer + "\r\n" + kLongEditor + "\r\n");
  EXPECT_EQ(App().ReadConfiguration(), 0);
  EXPECT_EQ(App().ViewerPath, kLongViewer);
  EXPECT_EQ(App().EditorPath, kLongEditor);
}

TEST_F(ToolsTest, LayoutOfTheDialog) {
  SendCommand(cmToolOptions);
  Term().Checkpoint([&] {
    // Dialog (9,4)-(71,16) on the desktop, which starts on line 1.
    EXPECT_EQ(Text(9 + 3, 5 + 2, 55), "Bitte geben Sie hier die kompletten Pfadnamen der Tools");
    EXPECT_EQ(Text(9 + 3, 5 + 3, 54), "ein, die Sie benutzen wollen (Bsp.: C:\\VPIC\\VPIC.EXE).");
    EXPECT_NE(Text(9 + 2, 5 + 5, 18).find("Dateibetrachter :"), std::string::npos);
    EXPECT_NE(Text(9 + 2, 5 + 6, 23).find("Bearbeitungsprogramm :"), std::string::npos);
    ExpectOnScreen("OK");
    ExpectOnScreen("Abbruch");
  });
  Term().Key("Esc").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
}

}  // namespace
