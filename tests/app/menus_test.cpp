// The menu bar and the status line as the application builds them, against
// the documented tree: texts, order, separators, shortcut texts, keys and
// commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/cp437.h"
#include "support/apptest.h"
#include "tv/commands.h"
#include "tv/keys.h"
#include "tv/menus.h"
#include "tv/statusline.h"
#include "workspace/commands.h"

namespace {

// One row per item of the tree in reading order: the path of menu titles
// above it, then its own text ("-" for a separator; a sub-menu's row has
// command 0 and is followed by its items).
struct TMenuRow {
  // Titles keep their tildes here, so a row inside the nested menu has the path "Daten~b~ank >
  // ~G~rafik".
  std::string path;  // UTF-8, titles joined with " > "
  std::string text;  // UTF-8
  // The shortcut as printed beside the item; it is only text, so the key that really triggers the
  // item is checked separately through keyCode.
  std::string keyText;
  // 0 for an item without a shortcut.
  uint16_t keyCode;
  uint16_t command;
};

// Rows are compared by index, so their order is part of the check: a new menu item needs its row
// at the matching place, not at the end. The sub-menu "~G~rafik" shows the layout: its own row has
// command 0, and the three rows after it carry the longer path. The tildes enclose the highlighted
// letter of each text.
const std::vector<TMenuRow> kExpectedMenus = {
    {"~≡~", "~Ü~ber Grafidex", "", 0, cmAbout},
    {"~D~atei", "~Ö~ffnen", "F3", tv::kbF3, cmOpenDatabase},
    {"~D~atei", "~N~eue Datenbank", "", 0, cmNewDatabase},
    {"~D~atei", "~S~chließen", "F2", tv::kbF2, cmCloseDatabase},
    {"~D~atei", "-", "", 0, 0},
    {"~D~atei", "~D~atei packen", "", 0, cmPackDatabase},
    {"~D~atei", "-", "", 0, 0},
    {"~D~atei", "~V~erzeichniswechsel", "", 0, cmChangeDir},
    {"~D~atei", "~I~nhaltsverzeichnis", "", 0, cmDirectoryList},
    {"~D~atei", "-", "", 0, 0},
    {"~D~atei", "~D~OS-Shell", "", 0, cmDosShell},
    {"~D~atei", "~P~rogrammende", "ALT-X", tv::kbAltX, tv::cmQuit},
    {"Daten~b~ank", "~N~eueingabe", "", 0, cmNewEntry},
    {"Daten~b~ank", "Än~d~ern", "F4", tv::kbF4, cmEditEntry},
    {"Daten~b~ank", "~L~öschen", "DEL", tv::kbDel, cmDeleteEntry},
    {"Daten~b~ank", "~I~nformation", "F1", tv::kbF1, cmEntryInfo},
    {"Daten~b~ank", "S~t~atistik", "", 0, cmStatistics},
    {"Daten~b~ank", "-", "", 0, 0},
    {"Daten~b~ank", "Datei ~s~uchen", "", 0, cmFindFile},
    {"Daten~b~ank", "~G~enaue Suche", "ALT-S", tv::kbAltS, cmExactSearch},
    {"Daten~b~ank", "~N~ächste Grafik suchen", "ALT-N", tv::kbAltN, cmFindNext},
    {"Daten~b~ank", "-", "", 0, 0},
    {"Daten~b~ank", "~G~rafik", "", 0, 0},
    {"Daten~b~ank > ~G~rafik", "~A~nzeigen", "ALT-F3", tv::kbAltF3, cmShowPicture},
    {"Daten~b~ank > ~G~rafik", "~B~earbeiten", "ALT-F4", tv::kbAltF4, cmEditPicture},
    {"Daten~b~ank > ~G~rafik", "~K~opieren", "ALT-F5", tv::kbAltF5, cmCopyPicture},
    {"Im~p~ort/Export", "Datenträger ~e~inlesen", "F9", tv::kbF9, cmReadDisk},
    {"Im~p~ort/Export", "-", "", 0, 0},
    {"Im~p~ort/Export", "ASCII-~I~mport", "", 0, cmTextImport},
    {"Im~p~ort/Export", "~D~BF-Import", "", 0, cmDbfImport},
    {"Im~p~ort/Export", "-", "", 0, 0},
    {"Im~p~ort/Export", "ASCII-E~x~port", "", 0, cmTextExport},
    {"Im~p~ort/Export", "-", "", 0, 0},
    {"Im~p~ort/Export", "~F~ormulardatei", "", 0, cmFormFile},
    {"Im~p~ort/Export", "Ausgabe ~a~ktueller Datensatz", "", 0, cmOutputCurrent},
    {"Im~p~ort/Export", "Ausgabe nach ~K~riterien", "", 0, cmOutputByCriteria},
    {"Im~p~ort/Export", "Ausgabe ~g~esamte Datenbank", "", 0, cmOutputAll},
    {"~O~ptionen", "~Z~usatzprogramme", "", 0, cmToolOptions},
    {"~O~ptionen", "~A~usgabe", "", 0, cmOutputOptions},
    {"~F~enster", "~V~olle Größe/normale Größe", "F5", tv::kbF5, tv::cmZoom},
    {"~F~enster", "~G~röße ändern/Verschieben", "CTRL-F5", tv::kbCtrlF5, tv::cmResize},
    {"~F~enster", "~N~ächstes Fenster", "F6", tv::kbF6, tv::cmNext},
    {"~F~enster", "~A~ktuelles Fenster schließen", "CTRL-F3", tv::kbCtrlF3, tv::cmClose},
};

// Walks the linked items depth first and appends to rows, so one vector can collect several menus
// in turn. The caller passes the path above the menu; a menu without items adds nothing.
void Flatten(const tv::TMenu* menu, const std::string& path, std::vector<TMenuRow>& rows) {
  for (const tv::TMenuItem* item = menu->items; item != nullptr; item = item->next) {
    EXPECT_EQ(item->helpCtx, 0) << path;
    // Menu texts are held in code page 437, while the expected table is written in UTF-8.
    const std::string text = dos::Utf8FromCp437(item->name);
    // Separators are sorted out first and become a fixed row, so their name and key fields are not
    // compared.
    if (item->IsSeparator()) {
      rows.push_back({path, "-", "", 0, 0});
    } else if (item->subMenu != nullptr) {
      // The sub-menu's row goes in before the recursion, which puts it ahead of its items as in
      // the expected table. Its command is entered as 0 without looking at the item's own.
      rows.push_back({path, text, dos::Utf8FromCp437(item->param), item->keyCode, 0});
      Flatten(item->subMenu, path + " > " + text, rows);
    } else {
      rows.push_back({path, text, dos::Utf8FromCp437(item->param), item->keyCode, item->command});
    }
  }
}

}  // namespace

TEST_F(AppTest, MenuBarHoldsTheDocumentedTree) {
  // Called for its effect: it builds the application, and with it the static menuBar and
  // statusLine that are read below.
  App();
  ASSERT_NE(tv::TProgram::menuBar, nullptr);
  // The right and bottom edges of a TRect are exclusive, so this is row 0 across columns 0 to 79.
  EXPECT_EQ(tv::TProgram::menuBar->GetBounds(), tv::TRect(0, 0, 80, 1));
  std::vector<TMenuRow> rows;
  std::vector<std::string> titles;
  // The top level is walked here and not by Flatten, because the titles get no rows of their own:
  // they are collected in titles and serve as the first part of each path.
  for (const tv::TMenuItem* title = tv::TProgram::menuBar->menu->items; title != nullptr;
       title = title->next) {
    // Fatal, since Flatten follows the pointer without checking it.
    ASSERT_NE(title->subMenu, nullptr);
    EXPECT_EQ(title->helpCtx, 0);
    titles.push_back(dos::Utf8FromCp437(title->name));
    Flatten(title->subMenu, titles.back(), rows);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"~≡~", "~D~atei", "Daten~b~ank", "Im~p~ort/Export",
                                              "~O~ptionen", "~F~enster"}));
  // Must stop the test on a mismatch: the loop below indexes both vectors with the same i.
  ASSERT_EQ(rows.size(), kExpectedMenus.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Names the expected row in a failure message, since an index alone would be hard to find in
    // the table.
    SCOPED_TRACE(kExpectedMenus[i].path + " / " + kExpectedMenus[i].text);
    EXPECT_EQ(rows[i].path, kExpectedMenus[i].path);
    EXPECT_EQ(rows[i].text, kExpectedMenus[i].text);
    EXPECT_EQ(rows[i].keyText, kExpectedMenus[i].keyText);
    EXPECT_EQ(rows[i].keyCode, kExpectedMenus[i].keyCode);
    EXPECT_EQ(rows[i].command, kExpectedMenus[i].command);
  }
  // The system menu's title is the character 240 of the code page.
  EXPECT_EQ(tv::TProgram::menuBar->menu->items->name, "~\xF0~");
}

TEST_F(AppTest, StatusLineHoldsOneDefinitionWithTheFourKeys) {
  App();
  const tv::TStatusLine* line = tv::TProgram::statusLine;
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetBounds(), tv::TRect(0, 24, 80, 25));
  ASSERT_NE(line->defs, nullptr);
  // With a single definition there is no switching of the status line by help context; the range 0
  // to 0xFFFF below takes in every 16-bit value.
  EXPECT_EQ(line->defs->next, nullptr);
  EXPECT_EQ(line->defs->min, 0);
  EXPECT_EQ(line->defs->max, 0xFFFF);
  struct TKey { std::string text; uint16_t keyCode, command; };
  std::vector<TKey> keys;
  for (const tv::TStatusItem* item = line->defs->items; item != nullptr; item = item->next)
    keys.push_back({dos::Utf8FromCp437(item->text), item->keyCode, item->command});
  // The first item has no text, so F10 opens the menu without showing on the line; the screen test
  // below accordingly starts with Alt-X.
  const std::vector<TKey> expected = {{"", tv::kbF10, tv::cmMenu},
                                      {"~Alt-X~ Exit", tv::kbAltX, tv::cmQuit},
                                      {"~F2~ Schließen", tv::kbF2, cmCloseDatabase},
                                      {"~F3~ Laden", tv::kbF3, cmOpenDatabase}};
  // Fatal for the same reason as in the menu test: both vectors are indexed together.
  ASSERT_EQ(keys.size(), expected.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].text, expected[i].text);
    EXPECT_EQ(keys[i].keyCode, expected[i].keyCode);
    EXPECT_EQ(keys[i].command, expected[i].command);
  }
}

// Checks what is really drawn, where the two tests above look at the data structures. The expected
// menu text is 55 characters long, and 15 blanks fill it up to the 70 columns that are read, which
// stops short of the clock.
TEST_F(AppTest, BarsReadAsDocumentedOnTheScreen) {
  Term().Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  // The clock covers the right end of the menu bar, the free memory that of
  // the status line.
  EXPECT_EQ(Text(0, 0, 70), "  ≡  Datei  Datenbank  Import/Export  Optionen  Fenster" +
                                std::string(15, ' '));
  // rfind with position 0 succeeds only if the line begins with this text, so whatever follows it
  // is left open.
  EXPECT_EQ(Line(24).rfind(" Alt-X Exit  F2 Schließen  F3 Laden ", 0), 0u) << Line(24);
}
