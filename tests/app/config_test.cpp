// GRDEX.INI: the two tool paths, read once at start from the current
// directory.
#include <gtest/gtest.h>

#include <string>

#include "app/config.h"
#include "support/apptest.h"

// The cases drive ReadToolPaths directly, one file per row: the first line becomes the viewer path
// and the second the editor path, stored without their line ends. The later tests go through
// App(), which reads the same file when the application is built, so the file has to be in place
// before the first App() call.
TEST_F(AppTest, ConfigurationLinesBecomeTheToolPaths) {
  struct TCase {
    const char* name;
    std::string file;
    std::string viewer, editor;
  };
  // The line is cut to its first 255 characters and the other 45 are skipped, so "B" still arrives
  // as the second line.
  const std::string long300(300, 'v');
  const TCase cases[] = {
      {"two lines", "C:\\VIEW\\SHOW.EXE\r\nC:\\PAINT\\PAINT.EXE\r\n", "C:\\VIEW\\SHOW.EXE",
       "C:\\PAINT\\PAINT.EXE"},
      {"one line", "C:\\VIEW\\SHOW.EXE\r\n", "C:\\VIEW\\SHOW.EXE", ""},
      {"no line end", "SHOW", "SHOW", ""},
      {"blanks kept", "  SHOW.EXE  \r\nPAINT.EXE \r\n", "  SHOW.EXE  ", "PAINT.EXE "},
      {"empty first line", "\r\nPAINT.EXE\r\n", "", "PAINT.EXE"},
      {"third line ignored", "A\r\nB\r\nC\r\n", "A", "B"},
      {"Ctrl-Z ends the text", "A\x1A\r\nB\r\n", "A", ""},
      {"255 characters of a line", long300 + "\r\nB\r\n", long300.substr(0, 255), "B"},
      {"empty file", "", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("GRDEX.INI", c.file);
    // Both strings start non-empty, so an expected "" proves that the call cleared them.
    std::string viewer = "x", editor = "y";
    EXPECT_EQ(ReadToolPaths("GRDEX.INI", viewer, editor), 0);
    EXPECT_EQ(viewer, c.viewer);
    EXPECT_EQ(editor, c.editor);
  }
}

TEST_F(AppTest, MissingConfigurationLeavesBothPathsEmpty) {
  std::string viewer = "x", editor = "y";
  EXPECT_NE(ReadToolPaths("GRDEX.INI", viewer, editor), 0);
  EXPECT_EQ(viewer, "");
  EXPECT_EQ(editor, "");
  // A file elsewhere does not count: only the current directory is looked at.
  WriteFile("PROG/GRDEX.INI", "C:\\VIEW.EXE\r\n");
  EXPECT_EQ(App().ViewerPath, "");
  EXPECT_EQ(App().EditorPath, "");
  Term().Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  ExpectOnScreen("Keine Datenbank geladen.");
}

TEST_F(AppTest, ApplicationReadsTheConfigurationAtStart) {
  WriteFile("GRDEX.INI", "C:\\VIEW\\SHOW.EXE\r\nC:\\PAINT\\PAINT.EXE\r\n");
  EXPECT_EQ(App().ViewerPath, "C:\\VIEW\\SHOW.EXE");
  EXPECT_EQ(App().EditorPath, "C:\\PAINT\\PAINT.EXE");
  // Reading again starts both paths afresh.
  WriteFile("GRDEX.INI", "OTHER\r\n");
  // The new file has a single line, so an editor path left over from the first reading would show
  // up here.
  EXPECT_EQ(App().ReadConfiguration(), 0);
  EXPECT_EQ(App().ViewerPath, "OTHER");
  EXPECT_EQ(App().EditorPath, "");
}
