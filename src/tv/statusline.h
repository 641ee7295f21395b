// TStatusLine: the bottom line with key items. An item's key works wherever
// the program is, even inside modal dialogs (the program shows every key to
// the status line first); an item with an empty text is invisible but its
// key still works. Hot letters are drawn red, a pressed item on green.
//
// Building (the classic way; the status line owns what it is given):
//
//   new TStatusLine(r,
//       *new TStatusDef(0, 0xFFFF) +
//           *new TStatusItem("", kbF10, cmMenu) +
//           *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit));
//
// "def + item" appends the item to the last definition, "def + def" adds a
// definition for another range of help contexts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tv/view.h"

namespace tv {

class TStatusItem {
 public:
  TStatusItem(std::string_view aText, uint16_t aKeyCode, uint16_t aCommand,
              TStatusItem* aNext = nullptr);
  TStatusItem(const TStatusItem&) = delete;
  TStatusItem& operator=(const TStatusItem&) = delete;

  TStatusItem* next;  // owned by the TStatusDef that holds the chain
  std::string text;
  uint16_t keyCode;
  uint16_t command;
};

class TStatusDef {
 public:
  TStatusDef(uint16_t aMin, uint16_t aMax, TStatusItem* someItems = nullptr,
             TStatusDef* aNext = nullptr);
  ~TStatusDef();  // deletes its items
  TStatusDef(const TStatusDef&) = delete;
  TStatusDef& operator=(const TStatusDef&) = delete;

  TStatusDef* next;  // owned by the TStatusLine
  uint16_t min, max;
  TStatusItem* items;
};

TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2);
TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2);

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, TStatusDef& aDefs);
  ~TStatusLine() override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // A hint shown after the items for a help context; none by default.
  virtual std::string Hint(uint16_t aHelpCtx);
  // Chooses the definition for the help context of the modal view.
  void Update();

  // The visible item at a local column, or nullptr.
  TStatusItem* ItemAt(int x) const;

  TStatusItem* items = nullptr;  // of the current definition
  TStatusDef* defs;

 private:
  void DrawSelect(const TStatusItem* selected);
  void FindItems();
  uint16_t helpCtxShown_ = 0;
  TStatusItem* pressed_ = nullptr;  // drawn on green while the mouse holds it
};

}  // namespace tv
