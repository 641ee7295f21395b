/*
 * Holds the menus and status keys as constant tables that InitMenuBar and InitStatusLine turn into
 * framework objects. Three small helpers make the nodes, and BuildTree nests them into the bar's
 * menus. Both accessors build their table on the first call and return a reference to the same one
 * afterwards. Nothing here carries out a command: a node only names its number, so a new item also
 * needs a handler for that command elsewhere.
 */
#include "app/menutree.h"

#include "dos/cp437.h"
#include "tv/commands.h"
#include "tv/keys.h"
#include "workspace/commands.h"

namespace {

// The arguments come in another order than MenuNode's fields: the command stands before the
// shortcut here but last but one in the node. An item without a shortcut keeps the empty text and
// key 0.
MenuNode Item(std::string text, uint16_t command, std::string keyText = {}, uint16_t key = 0) {
  return MenuNode{MenuNode::Item, std::move(text), std::move(keyText), key, command, {}};
}
MenuNode Separator() { return MenuNode{MenuNode::Separator, {}, {}, 0, 0, {}}; }
MenuNode Menu(std::string text, std::vector<MenuNode> items) {
  return MenuNode{MenuNode::SubMenu, std::move(text), {}, 0, 0, std::move(items)};
}

// The shortcut's text and its key code are separate values, as in "F3" and kbF3; change them
// together, or the menu shows a key that does not work. Text with umlauts or other non-ASCII
// characters needs the _cp suffix, since nodes hold CP437.
std::vector<MenuNode> BuildTree() {
  using namespace tv;
  return {
      Menu("~≡~"_cp, {Item("~Ü~ber Grafidex"_cp, cmAbout)}),
      Menu("~D~atei"_cp,
           {Item("~Ö~ffnen"_cp, cmOpenDatabase, "F3", kbF3),
            Item("~N~eue Datenbank"_cp, cmNewDatabase),
            Item("~S~chließen"_cp, cmCloseDatabase, "F2", kbF2),
            Separator(),
            Item("~D~atei packen"_cp, cmPackDatabase),
            Separator(),
            Item("~V~erzeichniswechsel"_cp, cmChangeDir),
            Item("~I~nhaltsverzeichnis"_cp, cmDirectoryList),
            Separator(),
            Item("~D~OS-Shell"_cp, cmDosShell),
            Item("~P~rogrammende"_cp, cmQuit, "ALT-X", kbAltX)}),
      Menu("Daten~b~ank"_cp,
           {Item("~N~eueingabe"_cp, cmNewEntry),
            Item("Än~d~ern"_cp, cmEditEntry, "F4", kbF4),
            Item("~L~öschen"_cp, cmDeleteEntry, "DEL", kbDel),
            Item("~I~nformation"_cp, cmEntryInfo, "F1", kbF1),
            Item("S~t~atistik"_cp, cmStatistics),
            Separator(),
            Item("Datei ~s~uchen"_cp, cmFindFile),
            Item("~G~enaue Suche"_cp, cmExactSearch, "ALT-S", kbAltS),
            Item("~N~ächste Grafik suchen"_cp, cmFindNext, "ALT-N", kbAltN),
            Separator(),
            Menu("~G~rafik"_cp,
                 {Item("~A~nzeigen"_cp, cmShowPicture, "ALT-F3", kbAltF3),
                  Item("~B~earbeiten"_cp, cmEditPicture, "ALT-F4", kbAltF4),
                  Item("~K~opieren"_cp, cmCopyPicture, "ALT-F5", kbAltF5)})}),
      Menu("Im~p~ort/Export"_cp,
           {Item("Datenträger ~e~inlesen"_cp, cmReadDisk, "F9", kbF9),
            Separator(),
            Item("ASCII-~I~mport"_cp, cmTextImport),
            Item("~D~BF-Import"_cp, cmDbfImport),
            Separator(),
            Item("ASCII-E~x~port"_cp, cmTextExport),
            Separator(),
            Item("~F~ormulardatei"_cp, cmFormFile),
            Item("Ausgabe ~a~ktueller Datensatz"_cp, cmOutputCurrent),
            Item("Ausgabe nach ~K~riterien"_cp, cmOutputByCriteria),
            Item("Ausgabe ~g~esamte Datenbank"_cp, cmOutputAll)}),
      Menu("~O~ptionen"_cp,
           {Item("~Z~usatzprogramme"_cp, cmToolOptions),
            Item("~A~usgabe"_cp, cmOutputOptions)}),
      Menu("~F~enster"_cp,
           {Item("~V~olle Größe/normale Größe"_cp, cmZoom, "F5", kbF5),
            Item("~G~röße ändern/Verschieben"_cp, cmResize, "CTRL-F5", kbCtrlF5),
            Item("~N~ächstes Fenster"_cp, cmNext, "F6", kbF6),
            Item("~A~ktuelles Fenster schließen"_cp, cmClose, "CTRL-F3", kbCtrlF3)}),
  };
}

}  // namespace

const std::vector<MenuNode>& CatalogMenuTree() {
  // A function-local static lives until the program ends, so callers may keep the reference.
  static const std::vector<MenuNode> tree = BuildTree();
  return tree;
}

// F2, F3 and Alt-X also stand in the menu tree with the same commands; a key changed in one table
// must be changed in the other.
const std::vector<StatusKey>& CatalogStatusKeys() {
  static const std::vector<StatusKey> keys = {
      {"", tv::kbF10, tv::cmMenu},
      {"~Alt-X~ Exit", tv::kbAltX, tv::cmQuit},
      {"~F2~ Schließen"_cp, tv::kbF2, cmCloseDatabase},
      {"~F3~ Laden", tv::kbF3, cmOpenDatabase},
  };
  return keys;
}
