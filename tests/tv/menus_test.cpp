// Menu bar, drop-down boxes and status line on the virtual terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_app.h"
#include "tv/dialog.h"
#include "tv/inputline.h"

using namespace tv;
using namespace tvtest;

namespace {

struct Menus : ::testing::Test {
  TVirtualDriver term;
  TTestApp app{term};

  // Runs the script to its end (Alt-X quits) and returns the commands.
  std::vector<uint16_t> Run() {
    term.Key("Alt-X");
    app.Run();
    return app.commands;
  }
};

TEST_F(Menus, F10HighlightsTheFirstTitleAndDownOpensTheBox) {
  std::string row1, row2, row4, row9;
  uint8_t barAttr = 0, barHot = 0, itemAttr = 0, itemHot = 0, shadow = 0;
  term.Key("F10")
      .Checkpoint([&] {
        barAttr = term.Attr(1, 0);
        barHot = term.Attr(2, 0);
        row1 = term.Text(0, 1, 3);
      })
      .Key("Right").Key("Down")
      .Checkpoint([&] {
        row2 = term.Text(3, 2, 25);
        row4 = term.Text(3, 4, 25);
        row9 = term.Text(3, 9, 25);
        itemAttr = term.Attr(5, 2);
        itemHot = term.Attr(6, 2);
        shadow = term.Attr(28, 5);
      })
      .Key("Enter");
  EXPECT_EQ(Run(), std::vector<uint16_t>{cmOpenDatabase});
  EXPECT_EQ(barAttr, 0x20);  // selected title on green, hot letter red
  EXPECT_EQ(barHot, 0x24);
  EXPECT_EQ(row1, "░░░");  // F10 alone opens no box
  // The Datei box: one column left of the title, 25 wide (the widest item
  // with its shortcut text), shortcut texts right-aligned, separators.
  EXPECT_EQ(row2, " │ Öffnen" + std::string(11, ' ') + "F3 │ ");
  EXPECT_EQ(row4, " ├─────────────────────┤ ");
  EXPECT_EQ(row9, " └─────────────────────┘ ");
  EXPECT_EQ(itemAttr, 0x20);
  EXPECT_EQ(itemHot, 0x24);
  EXPECT_EQ(shadow, 0x08);
}

// Alt+letter opens a title, the bare hot letter chooses; the first of two
// items with the same hot letter wins; umlauts and the system menu work.
TEST_F(Menus, HotLettersChooseItems) {
  struct Case {
    std::vector<std::string> keys;
    uint16_t command;
  } cases[] = {
      {{"Alt-D", "d"}, cmPackDatabase},
      {{"Alt-B", "n"}, cmNewEntry},
      {{"Alt-B", "N"}, cmNewEntry},
      {{"Alt-D", "ö"}, cmOpenDatabase},
      {{"Alt-B", "g", "k"}, cmCopyPicture},
      {{"Alt-Space", "ü"}, cmAbout},
      {{"F10", "b", "l"}, cmDeleteEntry},
      {{"Alt-D", "Alt-B", "d"}, cmEditEntry},  // Alt+title from inside a box
  };
  for (const Case& c : cases) {
    TVirtualDriver t;
    TTestApp a(t);
    for (const std::string& k : c.keys) {
      if (k.size() > 1 && (k[0] & 0x80) != 0)
        t.Type(k);  // an umlaut
      else
        t.Key(k);
    }
    t.Key("Alt-X");
    a.Run();
    EXPECT_EQ(a.commands, std::vector<uint16_t>{c.command}) << c.keys[0] << " " << c.keys[1];
  }
}

TEST_F(Menus, ShortcutKeysWorkFromAnywhereAndFromInsideAnOpenMenu) {
  auto* window = new TDialog(TRect(10, 2, 70, 20), "Datenbank");
  window->Insert(new TInputLine(TRect(3, 2, 20, 3), 12));
  TProgram::deskTop->Insert(window);
  term.Key("F4")                      // main loop, a window with an input line focused
      .Key("Del")                     // reaches the menu before the input line
      .Key("Alt-D").Key("F4")         // another menu's shortcut inside the Datei box
      .Key("F10").Key("Alt-F3")       // the bar active, an item of a submenu
      .Key("Alt-B").Key("g").Key("Alt-N")  // inside a sub-box
      .Key("Alt-D").Key("F3");        // F3 is also a status-line key
  EXPECT_EQ(Run(), (std::vector<uint16_t>{cmEditEntry, cmDeleteEntry, cmEditEntry, cmShowPicture,
                                          cmFindNext, cmOpenDatabase}));
}

// Inside an open box an Alt+letter speaks to the bar's titles and to the
// shortcut keys, never to the hot letters of the box's own items: Alt-N in
// the Datenbank box is the shortcut of "Nächste Grafik suchen", not the hot
// letter of "Neueingabe".
TEST_F(Menus, AltLetterInsideABoxIsAShortcutNotAnItemHotLetter) {
  term.Key("Alt-B").Key("Alt-N");
  EXPECT_EQ(Run(), std::vector<uint16_t>{cmFindNext});
}

TEST_F(Menus, ArrowsWalkTheTreeAndEscClosesOneLevel) {
  bool datenbankOpen = false, grafikOpen = false, barStillActive = false, boxGone = false;
  term.Key("Alt-D").Key("Right")
      .Checkpoint([&] { datenbankOpen = term.Find("Neueingabe").has_value(); })
      .Key("Up").Key("Enter")  // Up wraps to the last item: the Grafik submenu
      .Checkpoint([&] { grafikOpen = term.Find("Anzeigen").has_value(); })
      .Key("Esc")
      .Key("Esc")
      .Checkpoint([&] {
        barStillActive = term.Attr(11, 0) == 0x20;  // " Datenbank " stays highlighted
        boxGone = !term.Find("Neueingabe").has_value();
      })
      .Key("Left").Key("Down").Key("Down").Key("Enter")  // Datei, second item
      // F10 comes back to the title used last (Datei); Left wraps to Fenster,
      // and Right in its box wraps round to the system menu.
      .Key("F10").Key("Left").Key("Left").Key("Enter").Key("Right").Key("Enter")
      .Key("F10").Key("Esc").Key("F3");
  EXPECT_EQ(Run(), (std::vector<uint16_t>{cmCloseDatabase, cmAbout, cmOpenDatabase}));
  EXPECT_TRUE(datenbankOpen);
  EXPECT_TRUE(grafikOpen);
  EXPECT_TRUE(barStillActive);
  EXPECT_TRUE(boxGone);
}

TEST_F(Menus, MouseOpensChoosesAndClosesMenus) {
  bool openAfterClick = false, closedAfterOutside = false;
  term.Click(6, 0)  // " Datei "
      .Checkpoint([&] { openAfterClick = term.Find("Programmende").has_value(); })
      .Click(8, 3)  // "Schließen"
      .Click(6, 0)
      .Click(60, 15)  // outside every menu
      .Checkpoint([&] { closedAfterOutside = !term.Find("Programmende").has_value(); })
      .Click(13, 0)   // " Datenbank "
      .Click(15, 7)   // "Grafik" opens its box below the item
      .Click(16, 9);  // "Anzeigen"
  EXPECT_EQ(Run(), (std::vector<uint16_t>{cmCloseDatabase, cmShowPicture}));
  EXPECT_TRUE(openAfterClick);
  EXPECT_TRUE(closedAfterOutside);
}

TEST_F(Menus, StatusLineKeysAndClicksSendTheirCommands) {
  std::string pressed;
  term.Key("F2")
      .Click(29, 24)  // "F3 Laden"
      .MouseDown(16, 24)
      .Checkpoint([&] { pressed = std::to_string(term.Attr(16, 24)); })
      .MouseUp(16, 24)
      .Click(3, 24);  // "Alt-X Exit" ends the program
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmCloseDatabase, cmOpenDatabase, cmCloseDatabase}));
  EXPECT_EQ(pressed, std::to_string(0x20));
}

}  // namespace
