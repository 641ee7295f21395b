// Menu tree, menu bar and drop-down boxes.
#include "tv/menus.h"

#include <algorithm>
#include <memory>

#include "tv/commands.h"
#include "tv/group.h"
#include "tv/keys.h"

namespace tv {
namespace {

constexpr char kSubMenuArrow = '\x10';  // ►

struct TBoxLine {
  char left, fill, right;
};
constexpr TBoxLine kBoxTop{'\xDA', '\xC4', '\xBF'};
constexpr TBoxLine kBoxItem{'\xB3', ' ', '\xB3'};
constexpr TBoxLine kBoxSeparator{'\xC3', '\xC4', '\xB4'};
constexpr TBoxLine kBoxBottom{'\xC0', '\xC4', '\xD9'};

// A submenu title needs no command of its own. Command items also depend on the command being
// enabled at this moment, so the answer can change while a menu is open.
bool Choosable(const TMenuItem* item) {
  return item != nullptr && !item->IsSeparator() && !item->disabled &&
         (item->subMenu != nullptr || CommandEnabled(item->command));
}

// Disabled items count too: the highlight may rest on them, and Choosable keeps them from being
// chosen.
TMenuItem* FirstItem(const TMenu* menu) {
  if (menu == nullptr) return nullptr;
  for (TMenuItem* p = menu->items; p != nullptr; p = p->next)
    if (!p->IsSeparator()) return p;
  return nullptr;
}

// Searches depth first and returns the first match. A disabled title hides its whole branch. Key
// code 0 is refused because items without a shortcut carry it and would match.
TMenuItem* FindHotKeyIn(const TMenu* menu, uint16_t keyCode) {
  if (menu == nullptr || keyCode == 0) return nullptr;
  for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
    if (p->IsSeparator() || p->disabled) continue;
    if (p->subMenu != nullptr) {
      if (TMenuItem* found = FindHotKeyIn(p->subMenu, keyCode)) return found;
    } else if (p->keyCode == keyCode && CommandEnabled(p->command)) {
      return p;
    }
  }
  return nullptr;
}

// Queues the command instead of handling it here, so it is processed after the menu has closed.
// Command 0 means the menu ended without a choice.
void PutCommand(TView& view, uint16_t command) {
  if (command == 0 || !CommandEnabled(command)) return;
  TEvent e;
  e.what = evCommand;
  e.message.command = command;
  view.PutEvent(e);
}

}  // namespace

// ---------------------------------------------------------------- the tree

TMenuItem::TMenuItem(std::string_view aName, uint16_t aCommand, uint16_t aKeyCode,
                     uint16_t aHelpCtx, std::string_view aParam, TMenuItem* aNext)
    : next(aNext), name(aName), command(aCommand), keyCode(aKeyCode), helpCtx(aHelpCtx),
      param(aParam) {}

TMenuItem::TMenuItem(std::string_view aName, uint16_t aKeyCode, TMenu* aSubMenu,
                     uint16_t aHelpCtx, TMenuItem* aNext)
    : next(aNext), name(aName), keyCode(aKeyCode), helpCtx(aHelpCtx), subMenu(aSubMenu) {}

// Frees only the branch below this item. Its siblings are freed by the TMenu that holds the chain;
// following next here would delete them twice.
TMenuItem::~TMenuItem() { delete subMenu; }

TSubMenu::TSubMenu(std::string_view aName, uint16_t aKeyCode, uint16_t aHelpCtx)
    : TMenuItem(aName, aKeyCode, nullptr, aHelpCtx) {}

// The typed zeros select the command constructor; a plain 0 would also convert to the TMenu
// pointer of the other one.
TMenuItem& NewLine() { return *new TMenuItem(std::string_view{}, uint16_t{0}, uint16_t{0}); }

TMenu::~TMenu() {
  for (TMenuItem* p = items; p != nullptr;) {
    // Read before the delete, since the item takes its next pointer with it.
    TMenuItem* following = p->next;
    delete p;
    p = following;
  }
}

// Adds the item to the last title in the chain, not to s itself. In A + i1 + B + i2 the left
// operand is A throughout, yet i2 lands in B's box because B has been linked behind A by then.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i) {
  TMenuItem* last = &s;
  while (last->next != nullptr) last = last->next;
  if (last->subMenu == nullptr) {
    last->subMenu = new TMenu(i);
  } else {
    TMenuItem* p = last->subMenu->items;
    while (p->next != nullptr) p = p->next;
    p->next = &i;
  }
  return s;
}

// The right operand's declared type decides: a TSubMenu becomes the next title beside s1, while
// the same object passed as a TMenuItem goes into the last title's box as a nested submenu.
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) {
  TMenuItem* last = &s1;
  while (last->next != nullptr) last = last->next;
  last->next = &s2;
  return s1;
}

// Returns the head, so a longer sum keeps appending to the same chain.
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) {
  TMenuItem* last = &i1;
  while (last->next != nullptr) last = last->next;
  last->next = &i2;
  return i1;
}

// ---------------------------------------------------------------- TMenuView

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TView(bounds), parentMenu(aParentMenu), menu(aMenu) {
  eventMask |= evBroadcast;
}

TMenuView* TMenuView::TopMenu() {
  TMenuView* p = this;
  while (p->parentMenu != nullptr) p = p->parentMenu;
  return p;
}

// Looks at the item's own disabled flag only. An item whose command is switched off is still
// found, so callers test Choosable before using the command.
TMenuItem* TMenuView::FindItem(char ch) const {
  if (menu == nullptr || ch == 0) return nullptr;
  const char up = UpperCp437(ch);
  for (TMenuItem* p = menu->items; p != nullptr; p = p->next)
    if (!p->IsSeparator() && !p->disabled && HotKey(p->name) == up) return p;
  return nullptr;
}

TMenuItem* TMenuView::FindHotKey(uint16_t keyCode) const { return FindHotKeyIn(menu, keyCode); }

TMenuItem* TMenuView::ItemAt(TPoint local) const {
  if (menu == nullptr) return nullptr;
  for (TMenuItem* p = menu->items; p != nullptr; p = p->next)
    if (!p->IsSeparator() && GetItemRect(p).Contains(local)) return p;
  return nullptr;
}

bool TMenuView::ContainsGlobal(TPoint global) const { return MouseInView(global); }

void TMenuView::SelectNextItem(bool forwards) {
  if (menu == nullptr || menu->items == nullptr) return;
  std::vector<TMenuItem*> items;
  for (TMenuItem* p = menu->items; p != nullptr; p = p->next) items.push_back(p);
  const int n = static_cast<int>(items.size());
  // When current is not in the list, the start is set so that the first step lands on an end: with
  // 5 items, forwards (4 + 1) % 5 = 0 and backwards (0 - 1 + 5) % 5 = 4. Separators are skipped,
  // disabled items are not.
  int at = static_cast<int>(std::find(items.begin(), items.end(), current) - items.begin());
  if (at >= n) at = forwards ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    TMenuItem* p = items[forwards ? (at + step) % n : (at - step + n) % n];
    if (!p->IsSeparator()) {
      current = p;
      DrawView();
      return;
    }
  }
}

TMenuView::TSubResult TMenuView::RunSubMenu(TMenuItem* item) {
  TSubResult none;
  if (item == nullptr || item->subMenu == nullptr || owner == nullptr) return none;
  const TRect r = GetItemRect(item);
  // Under a bar title the box starts one column left of it, so that its
  // border lines up with the blank before the title.
  TPoint corner = origin + TPoint{r.a.x - (IsBar() ? 1 : 0), r.b.y};
  // The box gets all the room from the corner to the owner's far edge and shrinks itself to fit.
  // It must outlive ExecView, because its exit_ is read afterwards.
  auto box = std::make_unique<TMenuBox>(TRect(corner, owner->size), item->subMenu, this);
  owner->ExecView(box.get());
  return box->exit_;
}

// Runs one menu level; an opened box runs its own Execute inside this one. A level reports through
// exit_ why it ended: a command, closeAll, or a key for the level above. If none is set, only that
// level closed and its parent carries on. The return value is the command, or 0.
uint16_t TMenuView::Execute() {
  exit_ = TSubResult{};
  bool open = openAtStart_;
  // Cleared at once so that it applies to this run only.
  openAtStart_ = false;
  if (menu == nullptr) return 0;
  if (current == nullptr || current->IsSeparator())
    current = (menu->deflt != nullptr && !menu->deflt->IsSeparator()) ? menu->deflt
                                                                      : FirstItem(menu);
  DrawView();

  // Also remembers the current item as the menu's default, so the next opening starts there.
  // Leaving a box by Esc or with a passed key does not come through here.
  auto finish = [&](uint16_t command) -> uint16_t {
    if (current != nullptr) menu->deflt = current;
    exit_.command = command;
    DrawView();
    return command;
  };
  auto passUp = [&](uint16_t keyCode) -> uint16_t {
    exit_.passKey = keyCode;
    return 0;
  };
  auto closeAll = [&]() -> uint16_t {
    exit_.closeAll = true;
    return 0;
  };

  uint16_t pendingKey = 0;
  for (;;) {
    // An open bar shows the box of its current title; the box's loop runs
    // until it is done, and tells us why.
    if (IsBar() && open && current != nullptr && current->subMenu != nullptr) {
      TSubResult sub = RunSubMenu(current);
      if (sub.command != 0) return finish(sub.command);
      if (sub.closeAll) return finish(0);
      // The bar stays open while it handles the key. Right in a box therefore moves to the next
      // title, and the next pass opens that title's box at once.
      if (sub.passKey != 0)
        pendingKey = sub.passKey;
      else
        open = false;  // Esc in the box: back to the bar
      DrawView();
      if (pendingKey == 0) continue;
    }

    // Chooses item inside a box: a command ends the menu, a submenu opens.
    // Returns true when the loop has to end with exit_ as it stands.
    auto chooseInBox = [&](TMenuItem* item) -> bool {
      current = item;
      DrawView();
      if (!Choosable(item)) return false;
      if (item->subMenu == nullptr) {
        finish(item->command);
        return true;
      }
      TSubResult sub = RunSubMenu(item);
      if (sub.command != 0) {
        finish(sub.command);
        return true;
      }
      // The reason is handed on unchanged. Right in a nested box thus travels through each box in
      // between, closing it, until the bar receives the key.
      if (sub.closeAll || sub.passKey != 0) {
        exit_ = sub;
        return true;
      }
      return false;
    };

    TEvent e;
    // A key handed up by a box is treated as if it had been typed at this level, before new input
    // is read.
    if (pendingKey != 0) {
      e.what = evKeyDown;
      e.keyDown.keyCode = pendingKey;
      pendingKey = 0;
    } else {
      GetEvent(e);
    }

    switch (e.what) {
      case evKeyDown: {
        const uint16_t code = e.keyDown.keyCode;
        if (IsBar()) {
          switch (code) {
            case kbLeft: SelectNextItem(false); continue;
            case kbRight: SelectNextItem(true); continue;
            case kbDown:
            case kbEnter:
              if (current != nullptr && current->subMenu != nullptr)
                open = true;
              else if (Choosable(current))
                return finish(current->command);
              continue;
            case kbEsc: return finish(0);
            default: break;
          }
        } else {
          switch (code) {
            case kbUp: SelectNextItem(false); continue;
            case kbDown: SelectNextItem(true); continue;
            case kbHome:
              current = FirstItem(menu);
              DrawView();
              continue;
            case kbEnd:
              // With no current item, a backwards step begins at the last one.
              current = nullptr;
              SelectNextItem(false);
              continue;
            case kbEnter:
              if (chooseInBox(current)) return exit_.command;
              continue;
            case kbEsc: return 0;
            case kbLeft:
              // Only a box directly below the bar moves to the neighbouring title. A deeper box
              // just closes and leaves its parent open.
              if (parentMenu != nullptr && parentMenu->IsBar()) return passUp(code);
              return 0;
            case kbRight:
              if (current != nullptr && current->subMenu != nullptr) {
                if (chooseInBox(current)) return exit_.command;
                continue;
              }
              return parentMenu != nullptr ? passUp(code) : 0;
            default: break;
          }
        }
        const char alt = GetAltChar(code);
        const char ch = alt != 0 ? alt : e.keyDown.CharCode();
        // The cast matters where char is signed: CP437 letters from 0x80 up would be negative and
        // fail the test.
        if (static_cast<unsigned char>(ch) >= ' ') {
          // Alt+letter inside a box addresses the titles of the bar.
          TMenuView* top = TopMenu();
          if (!IsBar() && alt != 0 && top != this && top->IsBar() && top->FindItem(alt) != nullptr)
            return passUp(code);
          // Any other Alt+letter in a box is a shortcut key at most (Alt-N
          // in the Datenbank box), never the hot letter of one of its items.
          TMenuItem* item = (IsBar() || alt == 0) ? FindItem(ch) : nullptr;
          if (item != nullptr) {
            if (IsBar()) {
              current = item;
              DrawView();
              if (item->subMenu != nullptr)
                open = true;
              else if (Choosable(item))
                return finish(item->command);
              continue;
            }
            if (chooseInBox(item)) return exit_.command;
            continue;
          }
        }
        // Searches from the top menu, so a shortcut works even if its item lies in a box that is
        // not open.
        if (TMenuItem* item = TopMenu()->FindHotKey(code)) return finish(item->command);
        continue;
      }

      case evMouseDown: {
        if (ContainsGlobal(e.mouse.where)) {
          if (TMenuItem* item = ItemAt(MakeLocal(e.mouse.where))) {
            current = item;
            DrawView();
            // Pressing the button opens a bar title at once; other items are only highlighted and
            // chosen on release, which lets the user drag to another item first.
            if (IsBar() && item->subMenu != nullptr) open = true;
          }
          continue;
        }
        if (IsBar()) return finish(0);
        // A click on a menu further up goes back to it; anywhere else it
        // closes every menu.
        for (TMenuView* p = parentMenu; p != nullptr; p = p->parentMenu)
          if (p->ContainsGlobal(e.mouse.where)) {
            // Put back so that the parent's loop reads the click once this box is gone. A click on
            // the bar from a second-level box is put back twice: the first box does not contain it
            // either and closes in turn.
            PutEvent(e);
            return 0;
          }
        return closeAll();
      }

      case evMouseUp: {
        if (!ContainsGlobal(e.mouse.where)) continue;
        TMenuItem* item = ItemAt(MakeLocal(e.mouse.where));
        // The release counts only on the highlighted item; letting go elsewhere leaves the menu as
        // it is.
        if (item == nullptr || item != current) continue;
        if (IsBar()) {
          if (item->subMenu == nullptr && Choosable(item)) return finish(item->command);
          continue;
        }
        if (chooseInBox(item)) return exit_.command;
        continue;
      }

      case evMouseMove:
      case evMouseAuto:
        // The highlight follows the mouse only while a button is held, so plain movement does not
        // disturb a selection made by keys.
        if (e.mouse.buttons != 0 && ContainsGlobal(e.mouse.where)) {
          TMenuItem* item = ItemAt(MakeLocal(e.mouse.where));
          if (item != nullptr && item != current) {
            current = item;
            DrawView();
          }
        }
        continue;

      case evCommand:
        // A key the status line turned into a command: the menu closes and
        // the command goes on, except F10's cmMenu, which only closes it.
        if (e.message.command == cmMenu) {
          if (IsBar()) return finish(0);
          return closeAll();
        }
        return finish(e.message.command);

      default: continue;
    }
  }
}

void TMenuView::HandleEvent(TEvent& event) { TView::HandleEvent(event); }

// ---------------------------------------------------------------- TMenuBar

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds, aMenu, nullptr) {
  growMode = gfGrowHiX;
  // Lets the bar see Alt+letter and shortcut keys before the focused view takes them.
  options |= ofPreProcess;
}

TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& titles)
    : TMenuBar(bounds, new TMenu(titles)) {}

// The bar owns the whole tree. Boxes only borrow a submenu from its item, so closing one must not
// free it.
TMenuBar::~TMenuBar() { delete menu; }

// Each title takes its length plus a blank on either side, starting at column 1: two titles of
// length 4 occupy columns 1 to 6 and 7 to 12. An item not in the menu, or nullptr, gets an empty
// rectangle.
TRect TMenuBar::GetItemRect(const TMenuItem* item) const {
  int x = 1;
  for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) {
    if (p->IsSeparator()) continue;
    const int w = CStrLen(p->name) + 2;
    if (p == item) return TRect(x, 0, x + w, 1);
    x += w;
  }
  return TRect(0, 0, 0, 0);
}

void TMenuBar::Draw() {
  const TAppColors& c = AppColors();
  TDrawBuffer b;
  b.MoveChar(0, ' ', c.menuNormal, size.x);
  for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) {
    if (p->IsSeparator()) continue;
    const TRect r = GetItemRect(p);
    // A title that does not fit whole is left out, along with those after it.
    if (r.b.x > size.x) break;
    const bool selected = p == current;
    const bool off = !Choosable(p);
    const uint8_t attr = selected ? (off ? c.menuSelectedDisabled : c.menuSelected)
                                  : (off ? c.menuDisabled : c.menuNormal);
    // Disabled titles show no highlighted hot letter.
    const uint8_t hot = off ? attr : (selected ? c.menuSelectedHot : c.menuHot);
    b.MoveChar(r.a.x, ' ', attr, 1);
    b.MoveCStr(r.a.x + 1, p->name, attr, hot);
    b.MoveChar(r.b.x - 1, ' ', attr, 1);
  }
  WriteLine(0, 0, size.x, 1, b);
}

// Runs the bar modally and returns the chosen command. With a null item, Execute starts on the
// remembered default or the first title. Afterwards current is reset, so the idle bar shows no
// highlight.
uint16_t TMenuBar::Activate(TMenuItem* item, bool open) {
  if (owner == nullptr || menu == nullptr) return 0;
  current = item;
  openAtStart_ = open;
  const uint16_t command = owner->ExecView(this);
  current = nullptr;
  DrawView();
  return command;
}

void TMenuBar::HandleEvent(TEvent& event) {
  TMenuView::HandleEvent(event);
  switch (event.what) {
    case evKeyDown: {
      const char alt = GetAltChar(event.keyDown.keyCode);
      if (alt != 0) {
        if (TMenuItem* title = FindItem(alt)) {
          // Consumed before the menu's own event loop starts. The chosen command is queued only
          // after that loop has ended.
          ClearEvent(event);
          PutCommand(*this, Activate(title, true));
          return;
        }
      }
      if (TMenuItem* item = FindHotKey(event.keyDown.keyCode)) {
        ClearEvent(event);
        PutCommand(*this, item->command);
      }
      break;
    }
    case evCommand:
      if (event.message.command == cmMenu) {
        ClearEvent(event);
        PutCommand(*this, Activate(nullptr, false));
      }
      break;
    case evMouseDown:
      if (MouseInView(event.mouse.where)) {
        TMenuItem* item = ItemAt(MakeLocal(event.mouse.where));
        ClearEvent(event);
        // A click on an empty part of the bar activates it without opening a box.
        PutCommand(*this, Activate(item, item != nullptr));
      }
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- TMenuBox

TPoint TMenuBox::SizeFor(const TMenu* aMenu) {
  int w = 10, h = 2;
  for (TMenuItem* p = aMenu != nullptr ? aMenu->items : nullptr; p != nullptr; p = p->next) {
    if (!p->IsSeparator()) {
      // Three cells lie on each side of the name: margin, border and blank. A parameter needs its
      // own length plus a gap of two: name 4 and parameter 3 give 15, the name filling columns 3
      // to 6 and the parameter 9 to 11. Separators add height only.
      int l = CStrLen(p->name) + 6;
      if (p->subMenu != nullptr)
        l += 3;
      else if (!p->param.empty())
        l += CStrLen(p->param) + 2;
      w = std::max(w, l);
    }
    ++h;
  }
  return {w, h};
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(bounds, aMenu, aParentMenu) {
  const TPoint s = SizeFor(aMenu);
  TRect r = bounds;
  // A box too wide for the room is moved left against the right edge: with columns 70 to 80
  // available and a width of 15 it spans 65 to 80. It never starts left of 0. Rows are treated the
  // same way.
  if (r.a.x + s.x <= r.b.x)
    r.b.x = r.a.x + s.x;
  else
    r.a.x = std::max(0, r.b.x - s.x), r.b.x = r.a.x + s.x;
  if (r.a.y + s.y <= r.b.y)
    r.b.y = r.a.y + s.y;
  else
    r.a.y = std::max(0, r.b.y - s.y), r.b.y = r.a.y + s.y;
  SetBounds(r);
  state |= sfShadow;
  options |= ofPreProcess;
}

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
  // Row 0 is the top border. Separators take a row too, so the count must advance exactly as in
  // Draw, or clicks would hit the wrong item.
  int y = 1;
  for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next, ++y)
    if (p == item) return TRect(2, y, size.x - 2, y + 1);
  return TRect(0, 0, 0, 0);
}

void TMenuBox::Draw() {
  const TAppColors& c = AppColors();
  TDrawBuffer b;
  auto frameLine = [&](const TBoxLine& line) {
    b.MoveChar(0, ' ', c.menuNormal, size.x);
    b.PutChar(1, line.left);
    b.MoveChar(2, line.fill, 0, size.x - 4);
    b.PutChar(size.x - 2, line.right);
  };
  frameLine(kBoxTop);
  WriteLine(0, 0, size.x, 1, b);
  int y = 1;
  for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next, ++y) {
    if (p->IsSeparator()) {
      frameLine(kBoxSeparator);
    } else {
      const bool selected = p == current;
      const bool off = !Choosable(p);
      const uint8_t attr = selected ? (off ? c.menuSelectedDisabled : c.menuSelected)
                                    : (off ? c.menuDisabled : c.menuNormal);
      const uint8_t hot = off ? attr : (selected ? c.menuSelectedHot : c.menuHot);
      frameLine(kBoxItem);
      b.MoveChar(2, ' ', attr, size.x - 4);
      b.MoveCStr(3, p->name, attr, hot);
      // An item with a submenu shows the arrow in place of its parameter, matching the space
      // SizeFor reserves.
      if (p->subMenu != nullptr)
        b.PutChar(size.x - 4, kSubMenuArrow);
      else if (!p->param.empty())
        b.MoveStr(size.x - 3 - CStrLen(p->param), p->param, attr);
    }
    WriteLine(0, y, size.x, 1, b);
  }
  // Here y is one past the last item, which is the box's bottom row when it has the height from
  // SizeFor.
  frameLine(kBoxBottom);
  WriteLine(0, y, size.x, 1, b);
}

}  // namespace tv
