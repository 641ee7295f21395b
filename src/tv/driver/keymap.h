// Keys as a terminal names them (a function key, a cursor key, a character,
// each with Shift/Alt/Ctrl held) turned into the classic PC key codes of
// tv/keys.h. Shared by the terminal decoder and the virtual driver's script,
// so both deliver the same codes for the same key.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "tv/event.h"

namespace tv {

// Modifier bits in the order terminals encode them (xterm's parameter m - 1).
enum : unsigned { kModShift = 1, kModAlt = 2, kModCtrl = 4 };

enum class TNamedKey : uint8_t {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
  Enter, Esc, Tab, Back, Space,
};

// F1 + n for n in 0..11.
constexpr TNamedKey FunctionKey(int n) { return static_cast<TNamedKey>(static_cast<int>(TNamedKey::F1) + n); }

// controlKeyState bits for modifier bits.
uint16_t ControlKeyState(unsigned mods);

// The event of a named key with modifiers. Alt wins over Ctrl, Ctrl over
// Shift where the PC has no code for the combination.
TKeyDownEvent NamedKeyEvent(TNamedKey key, unsigned mods);

// The event of a CP437 character typed with modifiers: Alt+letter and
// Alt+digit give their scan codes with character 0, Ctrl+letter its control
// character with the letter's scan code; other characters keep scan code 0.
TKeyDownEvent CharKeyEvent(uint8_t ch, unsigned mods);

// The event of a control byte a terminal sends for a key (CR, Tab, Ctrl+letter,
// DEL/BS ...), or nothing for control bytes that name no key.
std::optional<TKeyDownEvent> ControlByteEvent(uint8_t byte, unsigned mods);

// A key by name as tests write it: "F3", "Alt-X", "Ctrl-F5", "Shift-Tab",
// "Enter", "Esc", "Del", "Down", "PgDn", "Space", "a", "Ctrl-Y" ...
// (modifier prefixes Shift-, Alt-, Ctrl- in any order; names case-insensitive).
std::optional<TKeyDownEvent> KeyEventByName(std::string_view name);

}  // namespace tv
