// GRDEX.INI is looked up by its bare name in the current directory and only
// read; a missing file leaves both tool paths empty without a message.
#include "app/config.h"

#include "app/app.h"
#include "dos/textfile.h"

int ReadToolPaths(const std::string& dosPath, std::string& viewerPath, std::string& editorPath) {
  viewerPath.clear();
  editorPath.clear();
  dos::TTextReader file;
  if (int error = file.Open(dosPath); error != 0) return error;
  file.LimitTo(MaxConfigurationBytes);
  if (int error = file.ReadLine(viewerPath); error != 0) return error;
  return file.ReadLine(editorPath);
}

int TCatalogApp::ReadConfiguration() {
  return ReadToolPaths(ConfigurationFileName, ViewerPath, EditorPath);
}
