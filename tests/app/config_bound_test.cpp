// GRDEX.INI is read only as far as two lines can reach: a line that never
// ends (a damaged or huge file) is not skipped to its end.
#include <gtest/gtest.h>

#include <string>

#include "app/config.h"
#include "support/apptest.h"

TEST_F(AppTest, ConfigurationIsReadOnlyToItsBound) {
  const std::string endless(4 * MaxConfigurationBytes, 'v');
  WriteFile("GRDEX.INI", endless + "\r\nC:\\PAINT.EXE\r\n");
  std::string viewer, editor;
  EXPECT_EQ(ReadToolPaths(ConfigurationFileName, viewer, editor), 0);
  EXPECT_EQ(viewer, endless.substr(0, 255));
  EXPECT_EQ(editor, "");  // beyond the bound

  // Within the bound a long first line is skipped as always.
  WriteFile("GRDEX.INI", std::string(1000, 'v') + "\r\nC:\\PAINT.EXE\r\n");
  EXPECT_EQ(ReadToolPaths(ConfigurationFileName, viewer, editor), 0);
  EXPECT_EQ(editor, "C:\\PAINT.EXE");
}
