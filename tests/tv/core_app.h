// A small application on the virtual terminal for the framework tests: a
// menu bar and status line like the program's, and a record of the program
// commands (1000 and up) that reached the application.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dos/cp437.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/driver/virtualdriver.h"
#include "tv/keys.h"
#include "tv/menus.h"
#include "tv/program.h"
#include "tv/statusline.h"

namespace tvtest {

// Program commands start at 1001, above the threshold of 1000 that TTestApp::HandleEvent records
// from. A command added here with a value below 1000 would never reach the commands list.
enum : uint16_t {
  cmAbout = 1001,
  cmOpenDatabase = 1003,
  cmDosShell = 1005,
  cmCloseDatabase = 1006,
  cmEditEntry = 1008,
  cmDeleteEntry = 1009,
  cmEntryInfo = 1013,
  cmShowPicture = 1014,
  cmCopyPicture = 1020,
  cmPackDatabase = 1027,
  cmFindNext = 1031,
  cmNewEntry = 1032,
};

// Menu and status items carry command numbers. The base application gets each event first, and a
// program command it leaves unhandled ends up in commands, where a test can check it.
class TTestApp : public tv::TApplication {
 public:
  // The builders are static because the base constructor receives them before the TTestApp part of
  // the object exists.
  explicit TTestApp(tv::TVirtualDriver& driver)
      : TApplication(driver, &MakeStatusLine, &MakeMenuBar, &tv::TProgram::InitDeskTop) {}

  static tv::TStatusLine* MakeStatusLine(tv::TRect r) {
    using namespace tv;
    // Keeps just the bottom row: a rectangle from row 0 to 25 becomes 24 to 25. r is a copy, so
    // the caller's rectangle stays as it was.
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem("", kbF10, cmMenu) +
                                  *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                  *new TStatusItem("~F2~ Schließen"_cp, kbF2, cmCloseDatabase) +
                                  *new TStatusItem("~F3~ Laden", kbF3, cmOpenDatabase));
  }

  static tv::TMenuBar* MakeMenuBar(tv::TRect r) {
    using namespace tv;
    r.b.y = r.a.y + 1;
    // Each + adds to the submenu before it, so the order of the terms is the menu order. The
    // nested Grafik menu needs its own TMenu, or its items would land in Daten~b~ank. Literals
    // with umlauts take _cp to become CP437; "\xF0" is already a single CP437 byte.
    return new TMenuBar(
        r, *new TSubMenu("~\xF0~", kbNoKey) +
               *new TMenuItem("~Ü~ber Grafidex"_cp, cmAbout, kbNoKey) +
           *new TSubMenu("~D~atei", kbAltD) +
               *new TMenuItem("~Ö~ffnen"_cp, cmOpenDatabase, kbF3, hcNoContext, "F3") +
               *new TMenuItem("~S~chließen"_cp, cmCloseDatabase, kbF2, hcNoContext, "F2") +
               NewLine() +
               *new TMenuItem("~D~atei packen", cmPackDatabase, kbNoKey) +
               NewLine() +
               *new TMenuItem("~D~OS-Shell", cmDosShell, kbNoKey) +
               *new TMenuItem("~P~rogrammende", cmQuit, kbAltX, hcNoContext, "ALT-X") +
           *new TSubMenu("Daten~b~ank", kbAltB) +
               *new TMenuItem("~N~eueingabe", cmNewEntry, kbNoKey) +
               *new TMenuItem("Än~d~ern"_cp, cmEditEntry, kbF4, hcNoContext, "F4") +
               *new TMenuItem("~L~öschen"_cp, cmDeleteEntry, kbDel, hcNoContext, "DEL") +
               *new TMenuItem("~N~ächste Grafik suchen"_cp, cmFindNext, kbAltN, hcNoContext,
                              "ALT-N") +
               NewLine() +
               *new TMenuItem("~G~rafik", kbNoKey,
                              new TMenu(*new TMenuItem("~A~nzeigen", cmShowPicture, kbAltF3,
                                                       hcNoContext, "ALT-F3") +
                                        *new TMenuItem("~K~opieren", cmCopyPicture, kbAltF5,
                                                       hcNoContext, "ALT-F5"))) +
           *new TSubMenu("~F~enster", kbAltF) +
               *new TMenuItem("~N~ächstes Fenster"_cp, cmNext, kbF6, hcNoContext, "F6"));
  }

  void HandleEvent(tv::TEvent& event) override {
    TApplication::HandleEvent(event);
    // The event type is tested first because message only has meaning for a command event. Command
    // 1003 is recorded; one below 1000 passes on untouched.
    if (event.what == tv::evCommand && event.message.command >= 1000) {
      commands.push_back(event.message.command);
      // Marks the event as handled, so nothing after this acts on it again.
      ClearEvent(event);
    }
  }

  void Idle() override {
    TApplication::Idle();
    ++idleCalls;
  }

  // In order of arrival, repeats included. The class never empties it, so commands from earlier
  // steps stay in front.
  std::vector<uint16_t> commands;
  int idleCalls = 0;
};

// The screen text of a CP437 string, for comparing with Line() and Text().
inline std::string Utf8(std::string_view cp437) { return dos::Utf8FromCp437(cp437); }

}  // namespace tvtest
