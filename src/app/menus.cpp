// The menu bar and the status line, built from the menu tree.
#include <vector>

#include "app/app.h"
#include "app/menutree.h"
#include "tv/menus.h"
#include "tv/statusline.h"

namespace {

// Calls itself for each sub-menu, so a child menu is complete before the item that opens it is
// made.
tv::TMenu* BuildMenu(const std::vector<MenuNode>& nodes) {
  auto* menu = new tv::TMenu();
  // Points at the link to fill next, first the menu's own, then each item's next, so items keep
  // the tree's order.
  tv::TMenuItem** tail = &menu->items;
  for (const MenuNode& node : nodes) {
    tv::TMenuItem* item = nullptr;
    switch (node.kind) {
      case MenuNode::Item:
        item = new tv::TMenuItem(node.text, node.command, node.keyCode, tv::hcNoContext,
                                 node.keyText);
        break;
      case MenuNode::Separator:
        // Each separator must be an item of its own: a shared one would have its next link
        // overwritten.
        item = &tv::NewLine();
        break;
      case MenuNode::SubMenu:
        item = new tv::TMenuItem(node.text, node.keyCode, BuildMenu(node.children),
                                 tv::hcNoContext);
        break;
    }
    *tail = item;
    tail = &item->next;
  }
  menu->deflt = menu->items;
  return menu;
}

}  // namespace

tv::TMenuBar* TCatalogApp::InitMenuBar(tv::TRect r) {
  r.b.y = r.a.y + 1;
  return new tv::TMenuBar(r, BuildMenu(CatalogMenuTree()));
}

tv::TStatusLine* TCatalogApp::InitStatusLine(tv::TRect r) {
  // b.y is exclusive: a bottom of 25 gives the one row 24.
  r.a.y = r.b.y - 1;
  tv::TStatusDef& def = *new tv::TStatusDef(0, 0xFFFF);
  for (const StatusKey& key : CatalogStatusKeys())
    def + *new tv::TStatusItem(key.text, key.keyCode, key.command);
  return new tv::TStatusLine(r, def);
}
