/*
 * Turns a key plus modifier bits into the pair of a PC key code and a controlKeyState word. Named
 * keys are looked up in one table of codes, while characters are put together from a scan code in
 * the high byte and a character in the low byte. Control bytes and written key names are first
 * reduced to a named key or a character, then go through those same two routes, so a key gets one
 * code however it arrived. The tables are constant and no state is kept between calls.
 */
#include "tv/driver/keymap.h"

#include <array>
#include <string>

#include "dos/cp437.h"
#include "dos/textrules.h"
#include "tv/keys.h"

namespace tv {
namespace {

// The codes the PC keyboard BIOS gives for a key alone and with Shift, Ctrl
// and Alt. 0 where the PC has no code of its own: the plain code is used and
// controlKeyState tells the modifier (Shift+arrows, as the classic framework
// expects them for moving and resizing windows).
struct TCodes {
  uint16_t plain, shift, ctrl, alt;
};

// Indexed directly by the value of TNamedKey, so the rows must stay in the order of that enum; a
// key added there needs its row at the same place here.
constexpr std::array<TCodes, 27> kNamedCodes = {{
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},
    {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},
    {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},
    {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},
    {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},
    {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11 (the enhanced keyboard's codes)
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    {kbUp, 0, 0x8D00, 0x9800},
    {kbDown, 0, 0x9100, 0xA000},
    {kbLeft, 0, kbCtrlLeft, 0x9B00},
    {kbRight, 0, kbCtrlRight, 0x9D00},
    {kbHome, 0, kbCtrlHome, 0x9700},
    {kbEnd, 0, kbCtrlEnd, 0x9F00},
    {kbPgUp, 0, kbCtrlPgUp, 0x9900},
    {kbPgDn, 0, kbCtrlPgDn, 0xA100},
    {kbIns, kbShiftIns, kbCtrlIns, 0xA200},
    {kbDel, kbShiftDel, kbCtrlDel, 0xA300},
    {kbEnter, 0, kbCtrlEnter, 0x1C00},
    {kbEsc, 0, 0, 0x0100},
    {kbTab, kbShiftTab, 0x9400, 0xA500},
    {kbBack, 0, 0x0E7F, 0x0E00},
    {kbSpace, 0, 0, kbAltSpace},
}};

// Scan codes of the letters a..z on the PC keyboard.
constexpr std::array<uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Alt+1 .. Alt+9, Alt+0, Alt+-, Alt+= have scan codes 0x78..0x83.
int AltDigitScan(uint8_t ch) {
  if (ch >= '1' && ch <= '9') return 0x78 + (ch - '1');
  if (ch == '0') return 0x81;
  if (ch == '-') return 0x82;
  if (ch == '=') return 0x83;
  // 0 is none of the scan codes above, so callers can use it to mean that the character has no Alt
  // code.
  return 0;
}

struct TKeyName {
  std::string_view name;
  TNamedKey key;
};

constexpr std::array<TKeyName, 33> kKeyNames = {{
    {"F1", TNamedKey::F1}, {"F2", TNamedKey::F2}, {"F3", TNamedKey::F3},
    {"F4", TNamedKey::F4}, {"F5", TNamedKey::F5}, {"F6", TNamedKey::F6},
    {"F7", TNamedKey::F7}, {"F8", TNamedKey::F8}, {"F9", TNamedKey::F9},
    {"F10", TNamedKey::F10}, {"F11", TNamedKey::F11}, {"F12", TNamedKey::F12},
    {"Up", TNamedKey::Up}, {"Down", TNamedKey::Down}, {"Left", TNamedKey::Left},
    {"Right", TNamedKey::Right}, {"Home", TNamedKey::Home}, {"End", TNamedKey::End},
    {"PgUp", TNamedKey::PgUp}, {"PgDn", TNamedKey::PgDn}, {"PageUp", TNamedKey::PgUp},
    {"PageDown", TNamedKey::PgDn}, {"Ins", TNamedKey::Ins}, {"Insert", TNamedKey::Ins},
    {"Del", TNamedKey::Del}, {"Delete", TNamedKey::Del}, {"Enter", TNamedKey::Enter},
    {"Esc", TNamedKey::Esc}, {"Escape", TNamedKey::Esc}, {"Tab", TNamedKey::Tab},
    {"Backspace", TNamedKey::Back}, {"Back", TNamedKey::Back}, {"Space", TNamedKey::Space},
}};

}  // namespace

uint16_t ControlKeyState(unsigned mods) {
  uint16_t state = 0;
  if (mods & kModShift) state |= kbShift;
  if (mods & kModCtrl) state |= kbCtrlShift;
  if (mods & kModAlt) state |= kbAltShift;
  return state;
}

TKeyDownEvent NamedKeyEvent(TNamedKey key, unsigned mods) {
  const TCodes& codes = kNamedCodes[static_cast<size_t>(key)];
  uint16_t code = 0;
  // Each step runs only while no code has been found. Shift+Up finds 0 in the shift column and
  // ends with plain kbUp, its Shift visible only in the state word; Ctrl+Shift+Up stops at 0x8D00.
  if (mods & kModAlt) code = codes.alt;
  if (!code && (mods & kModCtrl)) code = codes.ctrl;
  if (!code && (mods & kModShift)) code = codes.shift;
  if (!code) code = codes.plain;
  return {code, ControlKeyState(mods)};
}

TKeyDownEvent CharKeyEvent(uint8_t ch, unsigned mods) {
  const uint16_t state = ControlKeyState(mods);
  // Space has its own Alt code in the table of named keys, which the letter and digit cases below
  // would miss.
  if (ch == ' ') return NamedKeyEvent(TNamedKey::Space, mods);
  if (dos::IsAsciiLetter(static_cast<char>(ch))) {
    const uint16_t scan = kLetterScan[dos::UpperAsciiChar(static_cast<char>(ch)) - 'A'];
    if (mods & kModAlt) return {static_cast<uint16_t>(scan << 8), state};
    // The low five bits are the same for both letter cases: Ctrl+Y has scan code 0x15 and 0x79 &
    // 0x1F = 0x19, giving 0x1519.
    if (mods & kModCtrl) return {static_cast<uint16_t>(scan << 8 | (ch & 0x1F)), state};
  } else if ((mods & kModAlt) && AltDigitScan(ch)) {
    return {static_cast<uint16_t>(AltDigitScan(ch) << 8), state};
  }
  return {ch, state};
}

std::optional<TKeyDownEvent> ControlByteEvent(uint8_t byte, unsigned mods) {
  switch (byte) {
    // These cases must come before the range test below, which also covers 0x08, 0x09, 0x0A and
    // 0x0D. Ctrl+H, Ctrl+I, Ctrl+J and Ctrl+M therefore arrive as Back, Tab and Enter.
    case '\r':
    case '\n':
      return NamedKeyEvent(TNamedKey::Enter, mods);
    case '\t':
      return NamedKeyEvent(TNamedKey::Tab, mods);
    case 0x08:
    case 0x7F:
      return NamedKeyEvent(TNamedKey::Back, mods);
    case 0x1B:
      return NamedKeyEvent(TNamedKey::Esc, mods);
    default:
      break;
  }
  // Byte 0x19 becomes 'y' with Ctrl added. If mods also holds Alt, CharKeyEvent returns the Alt
  // code.
  if (byte >= 0x01 && byte <= 0x1A)
    return CharKeyEvent(static_cast<uint8_t>('a' + byte - 1), mods | kModCtrl);
  return std::nullopt;  // NUL, Ctrl-\ ] ^ _ : no key of the PC keyboard
}

std::optional<TKeyDownEvent> KeyEventByName(std::string_view name) {
  unsigned mods = 0;
  for (;;) {
    const size_t dash = name.find('-');
    // A dash at the very end is the key itself, not a separator: "Alt--" loses its prefix and
    // leaves "-".
    if (dash == std::string_view::npos || dash + 1 >= name.size()) break;
    const std::string_view prefix = name.substr(0, dash);
    if (dos::EqualsIgnoringAsciiCase(prefix, "Shift")) mods |= kModShift;
    else if (dos::EqualsIgnoringAsciiCase(prefix, "Alt")) mods |= kModAlt;
    else if (dos::EqualsIgnoringAsciiCase(prefix, "Ctrl")) mods |= kModCtrl;
    else break;
    name.remove_prefix(dash + 1);
  }
  for (const TKeyName& entry : kKeyNames)
    if (dos::EqualsIgnoringAsciiCase(name, entry.name)) return NamedKeyEvent(entry.key, mods);

  char32_t scalar = 0;
  // What remains must be exactly one UTF-8 character, so an unknown name or prefix ends here
  // without a key.
  if (name.empty() || dos::DecodeUtf8(name, 0, scalar) != name.size()) return std::nullopt;
  const int ch = dos::UnicodeToCp437(scalar);
  if (ch < 0x20 || ch == 0x7F) return std::nullopt;
  return CharKeyEvent(static_cast<uint8_t>(ch), mods);
}

}  // namespace tv
