// The program's menu tree and status line as data: what every item says,
// which key it has and which command it sends. InitMenuBar and InitStatusLine
// build the framework's bars from it; tests read it directly.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct MenuNode {
  enum Kind { Item, Separator, SubMenu };
  Kind kind = Item;
  std::string text;      // CP437, with ~ hot letter
  std::string keyText;   // shortcut text shown at the right, or empty
  uint16_t keyCode = 0;  // shortcut key, 0 for none
  uint16_t command = 0;
  std::vector<MenuNode> children;  // for sub-menus and the bar's menus
};

struct StatusKey {
  std::string text;  // empty: invisible
  uint16_t keyCode;
  uint16_t command;
};

// The menus of the bar, left to right, each with its items.
const std::vector<MenuNode>& CatalogMenuTree();
// The status line's items, in order (the first is the invisible F10).
const std::vector<StatusKey>& CatalogStatusKeys();
