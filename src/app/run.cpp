#include "app/run.h"

#include "app/app.h"

int RunCatalogApp(tv::TDriver& driver, const TPictureTypes& types) {
  TCatalogApp app(driver);
  app.PictureTypes = types;
  try {
    app.Run();
  } catch (...) {
    app.EmergencyClose();
    throw;
  }
  return 0;
}

void EmergencyCloseRunningApp() {
  // Once the catalogue application's own part is destroyed, the framework's
  // pointer no longer names one, and there is nothing left to close.
  if (auto* app = dynamic_cast<TCatalogApp*>(tv::TProgram::application)) app->EmergencyClose();
}
