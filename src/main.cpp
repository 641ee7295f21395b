// Grafidex start-up: answers --help and --version, runs a command of the
// command line, or starts the full-screen program, which it refuses without a
// terminal; the terminal is given back on every way out (normal end, an
// exception, a termination or fatal signal: the driver sees to the signals).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/run.h"
#include "builtwith.h"
#include "cli/args.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "entry/catalogschema.h"
#include "dos/console.h"
#include "pictures/picturetypes.h"
#include "tv/driver/ncursesdriver.h"

#ifndef GRDEX_VERSION
#define GRDEX_VERSION "1.1"
#endif

namespace {

// The application on the terminal. A termination signal (terminal closed,
// kill) closes the open catalogue before the driver restores the terminal.
int RunProgram(const TPictureTypes& types, TCatalogKind kind) {
  tv::TNcursesDriver driver;
  driver.SetTerminationHandler([](int) { EmergencyCloseRunningApp(); });
  return RunCatalogApp(driver, types, kind);
}

int RunFullScreen(const TPictureTypes& types, TCatalogKind kind, TCliOutput& err) {
  if (!tv::TNcursesDriver::HaveTerminal()) {
    SayError(err, {}, "standard input and output must be a terminal");
    return 1;
  }
  // The application and the driver are gone (and the terminal restored) by
  // the time an exception arrives here.
  try {
    return RunProgram(types, kind);
  } catch (const std::exception& error) {
    SayError(err, {}, error.what());
  } catch (...) {
    SayError(err, {}, "unexpected error");
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  TStandardOutput out(stdout, dos::IsTerminal(dos::TStandardStream::Output));
  TStandardOutput err(stderr, dos::IsTerminal(dos::TStandardStream::Error));
  const TCliArgs args = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (args.Command) {
    case TCliCommand::Help:
      out.Write(CliUsage());
      return 0;
    case TCliCommand::Version:
      out.Write("grafidex " GRDEX_VERSION "\n" GRDEX_BUILT_WITH);
      return 0;
    case TCliCommand::Invalid:
      if (args.Usage.empty()) {
        SayError(err, {}, args.Error + " (try \"grafidex --help\")");
      } else {
        SayError(err, args.CommandName, args.Error);
        err.Write("Usage: " + args.Usage + "\n");
      }
      return 2;
    default:
      break;
  }
  // The settings every start reads, for the full screen and the commands.
  if (int refused = CheckDrivesSetting(err)) return refused;
  TPictureTypes types;
  if (std::string message; !PictureTypesFromEnvironment(types, message)) {
    SayError(err, {}, message);
    return 2;
  }
  TCatalogKind kind = TCatalogKind::Classic;
  if (std::string message; !CatalogKindFromEnvironment(kind, message)) {
    SayError(err, {}, message);
    return 2;
  }
  if (args.Command == TCliCommand::FullScreen) return RunFullScreen(types, kind, err);
  TCliStreams io{out, err};
  return RunCliCommand(args, types, kind, io);
}
