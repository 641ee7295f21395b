// Menus: the item tree, the menu bar on the top line and the drop-down boxes.
//
// Building a tree (the classic way; everything is allocated with new and the
// menu bar owns the whole tree):
//
//   new TMenuBar(r,
//       *new TSubMenu("~D~atei", kbAltD) +
//           *new TMenuItem("~Ö~ffnen"_cp, cmOpen, kbF3, hcNoContext, "F3") +
//           NewLine() +
//           *new TMenuItem("~G~rafik", kbNoKey, new TMenu(
//               *new TMenuItem("~A~nzeigen", cmShow, kbAltF3, hcNoContext, "ALT-F3") +
//               *new TMenuItem("~K~opieren", cmCopy, kbAltF5, hcNoContext, "ALT-F5"))) +
//       *new TSubMenu("~F~enster", kbAltF) +
//           *new TMenuItem("~N~ächstes Fenster"_cp, cmNext, kbF6, hcNoContext, "F6"));
//
// "subMenu + item" appends the item to the last submenu of the chain,
// "subMenu + subMenu" starts the next title, "item + item" chains items.
//
// Keys: a shortcut key of any item works from anywhere (the bar looks at keys
// before the focused window does) and from inside an open menu; F10 (cmMenu)
// activates the bar, Alt+letter opens the title with that hot letter; inside
// an open menu the bare hot letter chooses, arrows move, Enter chooses,
// Esc closes one level. Where two items share a hot letter the first wins.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tv/view.h"

namespace tv {

inline constexpr uint16_t hcNoContext = 0;

struct TMenu;

class TMenuItem {
 public:
  // A command item; param is the shortcut text shown at the right edge.
  TMenuItem(std::string_view aName, uint16_t aCommand, uint16_t aKeyCode,
            uint16_t aHelpCtx = hcNoContext, std::string_view aParam = {},
            TMenuItem* aNext = nullptr);
  // An item that opens a submenu (owned).
  TMenuItem(std::string_view aName, uint16_t aKeyCode, TMenu* aSubMenu,
            uint16_t aHelpCtx = hcNoContext, TMenuItem* aNext = nullptr);
  virtual ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  bool IsSeparator() const { return name.empty(); }

  TMenuItem* next = nullptr;  // owned by the TMenu that holds the chain
  std::string name;
  uint16_t command = 0;
  bool disabled = false;
  uint16_t keyCode = 0;
  uint16_t helpCtx = hcNoContext;
  std::string param;
  TMenu* subMenu = nullptr;  // owned
};

// A title of the bar (or any submenu) to which items are added with +.
class TSubMenu : public TMenuItem {
 public:
  TSubMenu(std::string_view aName, uint16_t aKeyCode, uint16_t aHelpCtx = hcNoContext);
};

// A separator line.
TMenuItem& NewLine();

TSubMenu& operator+(TSubMenu& s, TMenuItem& i);
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2);
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2);

struct TMenu {
  TMenu() = default;
  explicit TMenu(TMenuItem& itemList) : items(&itemList), deflt(&itemList) {}
  ~TMenu();
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  TMenuItem* items = nullptr;  // owned chain
  TMenuItem* deflt = nullptr;
};

// The part shared by the bar and the boxes: the modal loop that navigates
// the tree.
class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

  uint16_t Execute() override;
  void HandleEvent(TEvent& event) override;

  // The item whose hot letter is ch (upper-cased), first match; nullptr if none.
  TMenuItem* FindItem(char ch) const;
  // The item of this menu's whole tree with this shortcut key.
  TMenuItem* FindHotKey(uint16_t keyCode) const;
  // Where an item is drawn, in local coordinates.
  virtual TRect GetItemRect(const TMenuItem* item) const = 0;
  virtual bool IsBar() const = 0;
  TMenuView* TopMenu();

  TMenuView* parentMenu;
  TMenu* menu;
  TMenuItem* current = nullptr;

 protected:
  // How the loop of a box ended, for its parent.
  struct TSubResult {
    uint16_t command = 0;   // chosen command, 0 when none
    uint16_t passKey = 0;   // a key the parent should act on
    bool closeAll = false;  // a click outside every menu
  };
  TSubResult RunSubMenu(TMenuItem* item);
  TMenuItem* ItemAt(TPoint local) const;
  void SelectNextItem(bool forwards);
  bool ContainsGlobal(TPoint global) const;

  // Set by whoever starts the loop: open the current title's box at once.
  bool openAtStart_ = false;
  TSubResult exit_;
};

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, TMenu* aMenu);     // owns aMenu
  TMenuBar(const TRect& bounds, TSubMenu& titles);  // owns the tree
  ~TMenuBar() override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TRect GetItemRect(const TMenuItem* item) const override;
  bool IsBar() const override { return true; }

  // Runs the bar modally, starting at item (nullptr: the last used title),
  // optionally with its box open; returns the chosen command or 0.
  uint16_t Activate(TMenuItem* item, bool open);
};

class TMenuBox : public TMenuView {
 public:
  // bounds.a is the wanted top-left corner, bounds.b the limit the box must
  // stay within; the size comes from the items.
  TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

  void Draw() override;
  TRect GetItemRect(const TMenuItem* item) const override;
  bool IsBar() const override { return false; }

  // The size a box needs for a menu: items + 2 lines, the widest text + 6.
  static TPoint SizeFor(const TMenu* aMenu);
};

}  // namespace tv
