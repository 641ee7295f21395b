// The status line: drawing, keys and mouse.
#include "tv/statusline.h"

#include "tv/commands.h"
#include "tv/group.h"

namespace tv {
namespace {

// DrawSelect steps over this with a fixed 2, so its length and that number must change together.
constexpr char kHintSeparator[] = "\xB3 ";

// Help context of the innermost modal view's focused chain.
uint16_t CurrentHelpCtx(TView& anyView) {
  // Goes from the top modal view down the current links. A deeper nonzero context replaces the one
  // above, and 0 inherits it: 5, 0, 7 gives 7, while 5, 0 gives 5. Without a modal view the result
  // is 0.
  TView* v = anyView.TopView();
  uint16_t ctx = 0;
  while (v != nullptr) {
    if (v->helpCtx != 0) ctx = v->helpCtx;
    auto* g = dynamic_cast<TGroup*>(v);
    v = g != nullptr ? g->current : nullptr;
  }
  return ctx;
}

}  // namespace

TStatusItem::TStatusItem(std::string_view aText, uint16_t aKeyCode, uint16_t aCommand,
                         TStatusItem* aNext)
    : next(aNext), text(aText), keyCode(aKeyCode), command(aCommand) {}

TStatusDef::TStatusDef(uint16_t aMin, uint16_t aMax, TStatusItem* someItems, TStatusDef* aNext)
    : next(aNext), min(aMin), max(aMax), items(someItems) {}

TStatusDef::~TStatusDef() {
  // The link is read before its item is deleted. Items must come from new and sit in one chain
  // only.
  for (TStatusItem* p = items; p != nullptr;) {
    TStatusItem* following = p->next;
    delete p;
    p = following;
  }
}

// Returning the first definition keeps the head of the chain through a long sum, while the item
// goes to the last definition's end.
TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2) {
  TStatusDef* def = &s1;
  while (def->next != nullptr) def = def->next;
  if (def->items == nullptr) {
    def->items = &s2;
  } else {
    TStatusItem* p = def->items;
    while (p->next != nullptr) p = p->next;
    p->next = &s2;
  }
  return s1;
}

// s2 may head a chain of its own, which is linked in whole.
TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2) {
  TStatusDef* def = &s1;
  while (def->next != nullptr) def = def->next;
  def->next = &s2;
  return s1;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) : TView(bounds), defs(&aDefs) {
  options |= ofPreProcess;
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  // helpCtxShown_ is still 0, so the definition covering context 0 serves until Update finds
  // another context.
  FindItems();
}

TStatusLine::~TStatusLine() {
  for (TStatusDef* d = defs; d != nullptr;) {
    TStatusDef* following = d->next;
    delete d;
    d = following;
  }
}

// The first range that holds the context wins, both ends included, so a narrow range must stand
// before a wide one that covers it. With no match the line has no items.
void TStatusLine::FindItems() {
  TStatusDef* d = defs;
  while (d != nullptr && (helpCtxShown_ < d->min || helpCtxShown_ > d->max)) d = d->next;
  items = d != nullptr ? d->items : nullptr;
}

void TStatusLine::Update() {
  const uint16_t ctx = CurrentHelpCtx(*this);
  if (ctx == helpCtxShown_) return;
  helpCtxShown_ = ctx;
  TStatusItem* before = items;
  FindItems();
  if (items != before) DrawView();
}

std::string TStatusLine::Hint(uint16_t /*aHelpCtx*/) { return {}; }

// An item owns its text plus a blank on both sides, the same layout as in DrawSelect. Texts of 4
// and 6 cells own columns 0 to 5 and 6 to 13.
TStatusItem* TStatusLine::ItemAt(int x) const {
  int i = 0;
  for (TStatusItem* p = items; p != nullptr; p = p->next) {
    if (p->text.empty()) continue;
    const int w = CStrLen(p->text) + 2;
    if (x >= i && x < i + w) return p;
    i += w;
  }
  return nullptr;
}

void TStatusLine::Draw() { DrawSelect(pressed_); }

void TStatusLine::DrawSelect(const TStatusItem* selected) {
  const TAppColors& c = AppColors();
  TDrawBuffer b;
  b.MoveChar(0, ' ', c.statusNormal, size.x);
  int i = 0;
  for (TStatusItem* p = items; p != nullptr; p = p->next) {
    if (p->text.empty()) continue;
    const int l = CStrLen(p->text);
    // An item that does not fit is left out, but its width still counts, so the columns keep
    // agreeing with ItemAt.
    if (i + l < size.x) {
      const bool sel = p == selected;
      const uint8_t attr = sel ? c.statusSelected : c.statusNormal;
      const uint8_t hot = sel ? c.statusSelectedHot : c.statusHot;
      b.MoveChar(i, ' ', attr, 1);
      b.MoveCStr(i + 1, p->text, attr, hot);
      b.MoveChar(i + l + 1, ' ', attr, 1);
    }
    i += l + 2;
  }
  // Leaves at least one column after the separator, so the length passed to substr below stays
  // positive.
  if (i < size.x - 2) {
    const std::string hint = Hint(helpCtxShown_);
    if (!hint.empty()) {
      b.MoveStr(i, kHintSeparator, c.statusNormal);
      i += 2;
      b.MoveStr(i, std::string_view(hint).substr(0, static_cast<size_t>(size.x - i)),
                c.statusNormal);
    }
  }
  WriteLine(0, 0, size.x, 1, b);
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      // The item under the mouse is pressed while the button is held and
      // chosen when it comes up over it.
      pressed_ = ItemAt(MakeLocal(event.mouse.where).x);
      DrawView();
      while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        pressed_ = MouseInView(event.mouse.where) ? ItemAt(MakeLocal(event.mouse.where).x) : nullptr;
        DrawView();
      }
      // The loop ends on the button-up event without looking at its position, so the item is
      // looked up once more.
      TStatusItem* chosen =
          MouseInView(event.mouse.where) ? ItemAt(MakeLocal(event.mouse.where).x) : nullptr;
      pressed_ = nullptr;
      DrawView();
      if (chosen != nullptr && CommandEnabled(chosen->command)) {
        TEvent e;
        e.what = evCommand;
        e.message.command = chosen->command;
        // The command travels as a new event because the click itself is cleared below.
        PutEvent(e);
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      for (TStatusItem* p = items; p != nullptr; p = p->next) {
        // A keyCode of 0 means no key. A disabled command does not end the search, so a later item
        // with the same key can still match.
        if (p->keyCode != 0 && p->keyCode == event.keyDown.keyCode && CommandEnabled(p->command)) {
          // The key event becomes the command in place and is not cleared, so the caller gets it
          // back as an evCommand.
          event.what = evCommand;
          event.message.command = p->command;
          event.message.infoPtr = nullptr;
          return;
        }
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default: break;
  }
}

}  // namespace tv
